#include "widgets/ListIndex.h"

#include <QComboBox>

namespace km391 {

namespace {

template <typename Texts>
QStringList latin1Entries(const Texts& texts)
{
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(texts.size()));
    for (const char* text : texts)
        entries << QString::fromLatin1(text);
    return entries;
}

} // namespace

QComboBox* MakeDropDownList(QWidget* parent, const QString& name, const QStringList& entries)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(entries);
    return list;
}

QComboBox* MakeDropDownList(QWidget* parent, const QString& name, std::initializer_list<const char*> entries)
{
    return MakeDropDownList(parent, name, latin1Entries(entries));
}

QComboBox* MakeDropDownList(QWidget* parent, const QString& name, const std::vector<const char*>& entries)
{
    return MakeDropDownList(parent, name, latin1Entries(entries));
}

void ShowListIndex(QComboBox* list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

} // namespace km391
