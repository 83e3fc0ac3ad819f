// RectTransform: the placement of a node: a rectangle anchored in its parent's rectangle,
// plus depth, scale and rotation. Every node has one (`node->transform()`).
//
// Coordinates grow rightwards and upwards. The parent's rectangle is spanned by
// `anchorMin`..`anchorMax` (fractions of it); the rectangle's size is that span plus
// `sizeDelta`; its `pivot` (fractions of its own size) sits at the anchor reference point
// plus `anchoredPosition`. A root node's parent rectangle is an empty one at the origin,
// so there the size is `sizeDelta` and the pivot sits at `anchoredPosition`.
//
// Sections: anchoring and size · local placement · world placement and conversions ·
// pieces for top-down passes · widget parts of the node.
#pragma once

#include "platform/engine/Math.h"
#include "platform/widgets/Matrix4x4.h"
#include "platform/widgets/Quaternion.h"
#include "platform/widgets/WidgetParts.h"

#include <array>

class Node;

class RectTransform {
public:
    enum class Axis { Horizontal, Vertical };

    explicit RectTransform(Node& owner) : node_(owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Node& node() const { return node_; }
    // The parent node's transform; null for a root.
    RectTransform* parent() const;
    // Takes over every local value of `other` (Instantiate copies placement this way).
    void CopyLocalFrom(const RectTransform& other);

    // --- Anchoring and size -------------------------------------------------------------
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value) { anchorMin_ = value; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value) { anchorMax_ = value; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value) { pivot_ = value; }
    Vector2 anchoredPosition() const { return {anchoredPosition_.x, anchoredPosition_.y}; }
    // Keeps the depth.
    void SetAnchoredPosition(Vector2 value) { anchoredPosition_.x = value.x, anchoredPosition_.y = value.y; }
    // The anchored position with its depth z.
    Vector3 anchoredPosition3D() const { return anchoredPosition_; }
    void SetAnchoredPosition3D(Vector3 value) { anchoredPosition_ = value; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value) { sizeDelta_ = value; }
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Makes the rectangle `size` wide (or high) with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The rectangle in the node's own space: its pivot is at the origin.
    Rect rect() const { return RectIn(ParentRect()); }

    // --- Local placement ------------------------------------------------------------------
    // The pivot's position in the parent's space; setting it moves the anchored position.
    Vector3 localPosition() const { return LocalPositionIn(ParentRect()); }
    void SetLocalPosition(Vector3 value);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value);
    // Degrees as set (a tween may pass 720); localRotation is the same turn as a quaternion.
    Vector3 localEulerAngles() const { return localEulerAngles_; }
    void SetLocalEulerAngles(Vector3 degrees);
    Quaternion localRotation() const { return Quaternion::Euler(localEulerAngles_); }
    void SetLocalRotation(Quaternion rotation) { SetLocalEulerAngles(rotation.eulerAngles()); }

    // --- World placement and conversions ------------------------------------------------
    Vector3 position() const { return localToWorldMatrix().translation(); }
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the local scales up to the root (exact while nothing is rotated).
    Vector3 lossyScale() const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
    Vector3 InverseTransformVector(Vector3 world) const { return worldToLocalMatrix().MultiplyVector(world); }
    // Corners of the rectangle: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The smallest axis-aligned rectangle in world units that holds the four world corners.
    Rect GetWorldBounds() const;
    // Moves the node under `parent` (null: a root of the active scene). With
    // `worldPositionStays` it keeps its world position, rotation and scale; without, it
    // keeps its local values ("keeping its local placement").
    void SetParent(Node* parent, bool worldPositionStays);

    // --- Pieces for passes that walk the tree top-down ----------------------------------
    // The same values as rect(), localPosition() and the local matrix, from a parent
    // rectangle the caller already has.
    // Inline: the draw-order walk calls them for every node on every pass.
    Rect RectIn(const Rect& parentRect) const {
        const float width = (anchorMax_.x - anchorMin_.x) * parentRect.width + sizeDelta_.x;
        const float height = (anchorMax_.y - anchorMin_.y) * parentRect.height + sizeDelta_.y;
        return {-pivot_.x * width, -pivot_.y * height, width, height};
    }
    Vector3 LocalPositionIn(const Rect& parentRect) const {
        // The anchor reference point: the pivot's share of the way across the anchor span.
        const float anchorX =
            parentRect.x + parentRect.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x);
        const float anchorY =
            parentRect.y + parentRect.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
        return {anchorX + anchoredPosition_.x, anchorY + anchoredPosition_.y, anchoredPosition_.z};
    }
    Matrix4x4 LocalMatrixIn(const Rect& parentRect) const;
    // parentWorld × the local matrix, cheaper for the common node without scale or
    // rotation. Returns true for such a node: its world axes are its parent's. Forced inline:
    // left to itself the compiler calls it, and the call costs a tenth of a raycast.
    [[gnu::always_inline]] bool WorldMatrixIn(const Rect& parentRect, const Matrix4x4& parentWorld,
                                              Matrix4x4& world) const {
        if (rotationScaleStale_) RefreshLocalRotationScale();
        if (!rotationScaleIsIdentity_) {
            world = parentWorld * LocalMatrixIn(parentRect);
            return false;
        }
        // Built whole, not copied and patched: stores of single floats followed by the wide
        // loads that copy the matrix on stall the pipeline.
        const Vector3 at = parentWorld.MultiplyPoint(LocalPositionIn(parentRect));
        const auto& p = parentWorld.m;
        world = Matrix4x4{
            {{p[0][0], p[0][1], p[0][2], at.x}, {p[1][0], p[1][1], p[1][2], at.y}, {p[2][0], p[2][1], p[2][2], at.z}}};
        return true;
    }

    // --- Widget parts of the node ---------------------------------------------------------
    const WidgetParts& parts() const {
        if (partsStale_) RescanParts();
        return parts_;
    }
    // Node calls this whenever a component joins the node; the widget parts call the
    // second from their destructors.
    void OnComponentAdded() { partsStale_ = true; }
    void OnComponentRemoved() { partsStale_ = true; }

private:
    Rect ParentRect() const;
    // Rectangle and local-to-world matrix of this node, computed from the root down.
    void ComputeFrame(Rect& rectOut, Matrix4x4& worldOut) const;
    void RefreshLocalRotationScale() const;
    void RescanParts() const;

    // Fields the draw-order walk reads first, kept together.
    Node& node_;
    mutable WidgetParts parts_;
    mutable bool partsStale_ = true;
    // Rotation times scale, rebuilt only when one of them changes: the trigonometry is the
    // costly part of a local matrix.
    mutable bool rotationScaleStale_ = false;
    mutable bool rotationScaleIsIdentity_ = true;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector3 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector3 localScale_ = Vector3::one();
    Vector3 localEulerAngles_;
    mutable Matrix4x4 rotationScale_;
};
