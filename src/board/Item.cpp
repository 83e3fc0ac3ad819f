#include "board/Item.h"

void Item::SetItemType(int /*typeIndex*/, int type) { itemType = type; }
