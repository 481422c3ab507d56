#pragma once
// The one object of a kind that serves the whole application, such as an application-wide event filter: made on
// the first call once the application exists, as its child, and made again should it have gone with an earlier
// application (each test program's). nullptr before there is an application.
#include <QCoreApplication>
#include <QPointer>

namespace km391 {

template <class T>
T* OneForTheApplication()
{
    static QPointer<T> made;
    if (!made && QCoreApplication::instance() != nullptr)
        made = new T(QCoreApplication::instance());
    return made;
}

} // namespace km391
