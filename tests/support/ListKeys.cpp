#include "support/ListKeys.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace km391::test {
namespace {

std::string nameOf(const QComboBox* list)
{
    return list->objectName().isEmpty() ? std::string("(a list without a name)") : list->objectName().toStdString();
}

std::string shownBy(const QComboBox* list)
{
    return list->currentIndex() < 0 ? std::string("(no entry)") : "\"" + list->currentText().toStdString() + "\"";
}

std::string focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return "nothing";
    return focus->objectName().isEmpty() ? std::string("a ") + focus->metaObject()->className()
                                         : focus->objectName().toStdString();
}

// Tab through the list's window until the list has the focus, as the user reaches it: at most one Tab for each
// widget of the window, so that a list Tab never reaches (greyed, hidden, or behind a refused entry) ends the walk.
bool tabTo(QComboBox* list)
{
    const auto stops = list->window()->findChildren<QWidget*>().size() + 1;
    for (qsizetype tab = 0; tab < stops && QApplication::focusWidget() != list; ++tab)
        KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, list);
    return QApplication::focusWidget() == list;
}

} // namespace

bool ChooseByKeys(QComboBox* list, int index)
{
    const std::string wanted = index >= 0 && index < list->count()
                                   ? "\"" + list->itemText(index).toStdString() + "\""
                                   : "entry " + std::to_string(index);
    if (index < 0 || index >= list->count()) {
        ADD_FAILURE() << "the list " << nameOf(list) << " has no " << wanted << " (" << list->count() << " entries)";
        return false;
    }
    if (!tabTo(list)) {
        ADD_FAILURE() << "Tab never reached the list " << nameOf(list) << " on the way to " << wanted
                      << "; the focus stopped at " << focusName();
        return false;
    }
    if (list->currentIndex() < 0)
        KeyThroughWindow(Qt::Key_Home, Qt::NoModifier, list);
    // Down and Up pass over greyed entries: a key that leaves the list where it was, or more keys than the list
    // has entries (a greyed entry wanted, passed over each way), end the walk.
    for (int keys = 0; list->currentIndex() != index && keys < list->count(); ++keys) {
        const int before = list->currentIndex();
        KeyThroughWindow(before < index ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier, list);
        if (list->currentIndex() == before)
            break;
    }
    if (list->currentIndex() != index) {
        ADD_FAILURE() << "the list " << nameOf(list) << " stopped at " << shownBy(list) << " on the way to " << wanted;
        return false;
    }
    return true;
}

bool ChooseByKeys(QComboBox* list, const char* entry)
{
    const int index = list->findText(QString::fromLatin1(entry));
    if (index < 0) {
        ADD_FAILURE() << "the list " << nameOf(list) << " has no entry \"" << entry << "\"; it shows " << shownBy(list);
        return false;
    }
    return ChooseByKeys(list, index);
}

} // namespace km391::test
