#include "widgets/ListIndex.h"

#include <QComboBox>

namespace km391 {

QComboBox* MakeDropDownList(QWidget* parent, const QString& name, const std::vector<const char*>& entries)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (const char* entry : entries)
        list->addItem(QString::fromLatin1(entry));
    return list;
}

void ShowListIndex(QComboBox* list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

} // namespace km391
