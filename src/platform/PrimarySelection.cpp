#include "platform/PrimarySelection.h"

#include <QClipboard>
#include <QGuiApplication>

namespace km391 {
namespace {

std::shared_ptr<PrimarySelection>& currentSelection()
{
    static std::shared_ptr<PrimarySelection> selection = std::make_shared<DesktopPrimarySelection>();
    return selection;
}

} // namespace

QString DesktopPrimarySelection::text() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || !clipboard->supportsSelection())
        return {};
    return clipboard->text(QClipboard::Selection);
}

void SetPrimarySelection(std::shared_ptr<PrimarySelection> selection)
{
    currentSelection() = selection ? std::move(selection) : std::make_shared<DesktopPrimarySelection>();
}

QString PrimarySelectionText()
{
    return currentSelection()->text();
}

} // namespace km391
