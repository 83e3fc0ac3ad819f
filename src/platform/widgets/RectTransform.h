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
    // Moves the node under `parent` (null: a root of the active scene). With
    // `worldPositionStays` it keeps its world position, rotation and scale; without, it
    // keeps its local values ("keeping its local placement").
    void SetParent(Node* parent, bool worldPositionStays);

    // --- Pieces for passes that walk the tree top-down ----------------------------------
    // The same values as rect(), localPosition() and the local matrix, from a parent
    // rectangle the caller already has.
    Rect RectIn(const Rect& parentRect) const;
    Vector3 LocalPositionIn(const Rect& parentRect) const;
    Matrix4x4 LocalMatrixIn(const Rect& parentRect) const;

    // --- Widget parts of the node ---------------------------------------------------------
    const WidgetParts& parts() const;
    // Node calls this whenever a component joins the node.
    void OnComponentAdded() { partsStale_ = true; }

private:
    Rect ParentRect() const;
    // Rectangle and local-to-world matrix of this node, computed from the root down.
    void ComputeFrame(Rect& rectOut, Matrix4x4& worldOut) const;
    void RefreshLocalRotationScale() const;
    void RescanParts() const;

    Node& node_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector3 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector3 localScale_ = Vector3::one();
    Vector3 localEulerAngles_;

    // Rotation times scale, rebuilt only when one of them changes: the trigonometry is the
    // costly part of a local matrix.
    mutable Matrix4x4 rotationScale_;
    mutable bool rotationScaleStale_ = false;

    mutable WidgetParts parts_;
    mutable unsigned partsHeld_ = 0;  // which parts were found: a part that dies forces a rescan
    mutable bool partsStale_ = true;
};
