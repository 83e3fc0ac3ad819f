/*
 * Compares the stored gold with the amount last shown and rewrites the label, then calls
 * `onChanged`, only on a difference.
 */
#include "screens/GoldLabel.h"

#include "platform/widgets/Text.h"
#include "progress/SaveModel.h"

#include <string>

void GoldLabel::Refresh() {
    shown_ = SaveModel::GetPlayer().gold;
    if (Text* label = GetComponent<Text>()) label->text = std::to_string(shown_);
}

void GoldLabel::LateUpdate() {
    if (SaveModel::GetPlayer().gold == shown_) return;
    Refresh();
    if (onChanged) onChanged();
}
