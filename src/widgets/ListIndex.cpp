#include "widgets/ListIndex.h"

#include <QComboBox>

namespace km391 {

void ShowListIndex(QComboBox* list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

} // namespace km391
