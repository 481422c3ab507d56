#include "app/FileCommands.h"

#include "base/MlString.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "base/Version.h"
#include "document/ConfigFile.h"
#include "document/DocumentOnDisk.h"
#include "document/c3318m200.h"
#include "editor/MessagesScreensPage.h"
#include "editor/frm3318m200.h"
#include "messages/MessagesScreensTab.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "widgets/DocumentFiles.h"
#include "widgets/EntryField.h"
#include "widgets/Globals.h"
#include "widgets/MainFrame.h"
#include "platform/PathRoutines.h"
#include "app/Saving.h"
#include "serial/CommTransferDialog.h"
#include "app/frmMDI.h"
#include "serial/modComm.h"
#include "printing/PrintData.h"

#include <QMdiArea>
#include <QPointer>

namespace km391 {
namespace {
// Open dialog: the folder and the file must exist.
constexpr int kOpenFlags = OfnPathMustExist | OfnFileMustExist;

void setMenusOpen()
{
    if (MDIForm)
        MDIForm->SetMenuState(frmMDI::MenuState::Open);
}

// New and a file of this model assume the unit "ZTR", "C", "01", "010" without asking it.
void assumeDocumentUnit()
{
    if (CommLink* link = ProgramCommLink())
        link->resetUnitIdentity();
}

// A whole number made of decimal digits (blanks around it allowed); RuntimeError 13 otherwise.
int wholeNumber(const std::string& text)
{
    const std::string digits = Trim(text);
    if (digits.empty() || digits.size() > 4)
        throw RuntimeError(digits.empty() ? ErrTypeMismatch : ErrOverflow);
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            throw RuntimeError(ErrTypeMismatch);
        value = value * 10 + (c - '0');
    }
    return value;
}

// The opening sequence shared by Open, a recent file and the command-line file: reads the file at
// CurrentFilePath into a new document and shows it in a new window. The open document is replaced
// only when the whole file was read.
void openConfigFile(bool updateRecentList)
{
    int failure = 0;
    bool refused = false;
    std::string refusedVersion;
    {
        const WaitCursor wait;
        try {
            const std::string bytes = ReadWholeFile(CurrentFilePath);
            ConfigFileReader file(bytes);
            // The model and version line is short; a longer one is damaged.
            const std::string firstItem = file.ReadItem(TextItemMaxLength);
            // The file heads the recent list even when the version gate refuses it.
            if (updateRecentList && MDIForm)
                MDIWindow()->RecentFileList().Save(CurrentFilePath);
            if (Left(firstItem, 9) == ModelName)
                assumeDocumentUnit();
            const VersionTag tag = SplitVersionTag(firstItem);
            CurrentVersionLine = tag.versionLine;
            if (!DataFileVersionReadable(tag.dataFileVersion)) {
                refused = true;
                refusedVersion = tag.dataFileVersion;
            } else {
                auto document = std::make_shared<c3318m200>();
                document->DefaultAll();
                document->ReadFile(file, tag.dataFileVersion);
                CurrentDocument = std::move(document);
                CommonDialog().initialFolder = GetFolderPart(CurrentFilePath);
                frm3318m200* window = CreateDocumentWindow();
                window->SetCaption(FileCaption(CurrentFilePath));
                window->Show();
                setMenusOpen();
                NoteFileAsOnDisk(CurrentFilePath, bytes);
            }
        } catch (const RuntimeError& error) {
            failure = error.number();
        } catch (const std::exception&) {
            failure = ErrInternal;
        }
    }
    if (refused)
        MsgBox(UpdateRequiredText(refusedVersion), MsgOkOnly | MsgExclamation, GetText(1314, "Update Required"));
    else if (failure != 0)
        MsgBox(ErrorNumberText(failure), MsgOkOnly, AppTitle);
}
} // namespace

VersionTag SplitVersionTag(const std::string& firstItem)
{
    VersionTag tag;
    const long v = InStr(firstItem, "v");
    if (v == 0) {
        tag.dataFileVersion = "1.00";
        tag.versionLine = firstItem + "_v" + VersionText;
    } else {
        const long underscore = InStr(firstItem, "_");
        tag.dataFileVersion = Right(firstItem, static_cast<long>(firstItem.size()) - underscore - 1);
        tag.versionLine = Left(firstItem, v) + VersionText;
    }
    return tag;
}

bool DataFileVersionReadable(const std::string& dataFileVersion)
{
    const long dot = InStr(dataFileVersion, ".");
    if (dot == 0)
        throw RuntimeError(ErrTypeMismatch);
    const int major = wholeNumber(Left(dataFileVersion, dot - 1));
    const int minor = wholeNumber(Mid(dataFileVersion, dot + 1, 1));
    wholeNumber(Right(dataFileVersion, 1));
    return !(VersionMajor < major || (VersionMajor == major && VersionMinor < minor));
}

std::string UpdateRequiredText(const std::string& dataFileVersion)
{
    return GetText(1857, "This data file was created by v") + dataFileVersion +
           GetText(1380, " of this program.") + CrLf + CrLf + GetText(1381, "The current program version (v") +
           std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + std::to_string(VersionRevision) +
           GetText(1382, ") can not read this file.") + CrLf + CrLf +
           GetText(1854, "Contact your local representative for assistance.");
}

bool DocumentOpen()
{
    return CurrentDocWindow && !CurrentDocWindow->unloaded();
}

bool CommitActiveField()
{
    return !DocumentOpen() || EntryField::commitFocused(CurrentDocWindow);
}

frm3318m200* CreateDocumentWindow()
{
    // The print command's report takes its screens table from the Messages/Screens tab.
    SetScreensGridSource([]() -> FlexGrid* {
        if (CurrentDocWindow && CurrentDocWindow->pageMessages && CurrentDocWindow->pageMessages->messages)
            return CurrentDocWindow->pageMessages->messages->grdScrMsgs;
        return nullptr;
    });
    if (CurrentDocWindow) {
        frm3318m200* previous = CurrentDocWindow;
        CurrentDocWindow = nullptr;
        previous->hide();
        previous->deleteLater();
    }
    // The file an earlier document read or wrote is none of this one's (an open notes its own as it succeeds).
    ForgetFileAsOnDisk();
    QMdiArea* area = MDIForm ? MDIForm->mdiArea : nullptr;
    QPointer<frm3318m200> window = new frm3318m200(CurrentDocument, area);
    if (area)
        area->addSubWindow(window);
    window->hide();
    CurrentDocWindow = window;
    try {
        window->Form_Load();
    } catch (...) {
        CurrentDocWindow = nullptr;
        delete window;
        throw;
    }
    return window;
}

void FileNew()
{
    assumeDocumentUnit();
    CurrentVersionLine = std::string(ModelName) + "_v" + VersionText;
    CurrentFilePath.clear();
    auto document = std::make_shared<c3318m200>();
    document->DefaultAll();
    CurrentDocument = std::move(document);
    frm3318m200* window = nullptr;
    try {
        window = CreateDocumentWindow();
    } catch (const RuntimeError& error) {
        MsgBox(ErrorNumberText(error.number()), MsgOkOnly, AppTitle);
        return;
    } catch (const std::exception&) {
        MsgBox(ErrorNumberText(ErrInternal), MsgOkOnly, AppTitle);
        return;
    }
    ++UntitledCount;
    window->SetCaption(UntitledCaption(UntitledCount));
    window->Show();
    setMenusOpen();
}

void FileOpen()
{
    if (!CommitActiveField())
        return;
    FileDialogRequest& dialog = CommonDialog();
    dialog.title = "Open";
    dialog.filter = ConfigFileFilter;
    dialog.filterIndex = 1;
    dialog.flags = kOpenFlags;
    const FileDialogResult chosen = ShowOpen(dialog);
    if (chosen.cancelled)
        return;
    dialog.flags = chosen.flags;
    dialog.fileName = chosen.path;
    CurrentFilePath = chosen.path;
    openConfigFile(true);
}

void OpenRecentFile(int index, const std::string& path)
{
    if (index < 1 || path.empty())
        return;
    if (DocumentOpen() && !FileClose())
        return;
    // Clears a read-only tick of an earlier Open, so Save writes the recent file in place.
    CommonDialog().flags = kOpenFlags;
    CurrentFilePath = path;
    openConfigFile(false);
}

void OpenCommandLineFile(const std::string& fullPath)
{
    if (fullPath.empty() || !CommitActiveField())
        return;
    std::string path = fullPath;
    GetLongFullPath(path);
    CurrentFilePath = path;
    openConfigFile(true);
}

bool FileClose()
{
    return CloseDocument(false);
}

bool CloseDocument(bool fromCloseBox)
{
    if (!DocumentOpen())
        return true;
    if (fromCloseBox)
        CurrentDocWindow->closeFromCloseBox();
    else
        CurrentDocWindow->close();
    return !DocumentOpen();
}

void InstallTransferDocumentHooks()
{
    TransferDocumentHooks& document = TransferDocument();
    document.Caption = [] { return CurrentDocWindow ? CurrentDocWindow->Caption() : std::string(); };
    document.SendClosed = [] {
        if (CurrentDocWindow)
            CurrentDocWindow->Tag = QStringLiteral("2");
    };
    document.CreateReceivedWindow = [](const std::string& caption) {
        frm3318m200* window = CreateDocumentWindow();
        if (window)
            window->SetCaption(caption);
        return window != nullptr;
    };
    document.ShowReceivedWindow = [] {
        if (CurrentDocWindow)
            CurrentDocWindow->Show();
    };
    document.DocumentDropped = [] { CurrentDocWindow = nullptr; };
}

} // namespace km391
