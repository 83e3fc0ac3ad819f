// LocalizedText: keeps the label of its node showing the text of an id in the player's
// language, its placeholders filled with `args`. It writes the label when it wakes, when it
// is given an id, and in the first frame after the language changed, so a screen that stays
// open through a change of language shows the new words at once. A template binds a label
// with {"type": "LocalizedText", "id": "..."}; code binds one with UIBase::SetTextId or
// ViewUtils::SetTextId.
#pragma once

#include "platform/engine/Component.h"

#include <string>
#include <vector>

class Node;
class Text;

class LocalizedText : public Cloneable<LocalizedText> {
public:
    const std::string& id() const { return id_; }
    const std::vector<std::string>& args() const { return args_; }

    void SetId(std::string id, std::vector<std::string> args = {});
    // Shows the text now.
    void Refresh();

    // Binds the label of `node` to `id` (adding the binding when it has none).
    static void Bind(Node* node, std::string id, std::vector<std::string> args = {});
    // Shows `text` on `label` as code writes it, ending the label's binding, if any, so a
    // change of language leaves the text as it is.
    static void WritePlain(Text& label, std::string text);

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::string id_;
    std::vector<std::string> args_;
    int shownGeneration_ = -1;
};
