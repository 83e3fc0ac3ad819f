/*
 * Writes a label's text from a string id and remembers the Strings generation it used. The enable
 * and per-frame hooks call Refresh only when that generation is outdated. An empty id switches the
 * binding off without removing the component.
 */
#include "util/LocalizedText.h"

#include "config/Strings.h"
#include "platform/engine/Node.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/Text.h"

void LocalizedText::SetId(std::string id, std::vector<std::string> args) {
    id_ = std::move(id);
    args_ = std::move(args);
    Refresh();
}

void LocalizedText::Refresh() {
    // Recorded before the empty-id return; otherwise an unbound label would mismatch and refresh
    // again every frame.
    shownGeneration_ = Strings::Generation();
    if (id_.empty()) return;
    if (Text* label = GetComponent<Text>()) label->text = Strings::Format(id_, args_);
}

void LocalizedText::Bind(Node* node, std::string id, std::vector<std::string> args) {
    if (!node) return;
    LocalizedText* binding = node->GetComponent<LocalizedText>();
    if (!binding) binding = node->AddComponent<LocalizedText>();
    binding->SetId(std::move(id), std::move(args));
}

void LocalizedText::WritePlain(Text& label, std::string text) {
    // With the id emptied, later refreshes return before touching the label.
    if (LocalizedText* binding = label.GetComponent<LocalizedText>()) binding->SetId({});
    label.text = std::move(text);
}

// Sets the id alone; the label keeps its text until the next Refresh.
void LocalizedText::ReadProperties(const PropertyBag& properties) { id_ = properties.GetString("id", id_); }

void LocalizedText::WriteProperties(PropertyBag& properties) const { properties.Set("id", id_); }

void LocalizedText::Awake() { Refresh(); }

void LocalizedText::OnEnable() {
    if (shownGeneration_ != Strings::Generation()) Refresh();
}

void LocalizedText::LateUpdate() {
    if (shownGeneration_ != Strings::Generation()) Refresh();
}
