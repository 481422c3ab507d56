/*
 * Pushes Qt's wait cursor as an application override at construction and pops it at destruction,
 * doing neither without a QApplication.
 */
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace km391 {

WaitCursor::WaitCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

} // namespace km391
