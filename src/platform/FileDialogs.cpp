#include "platform/FileDialogs.h"

#include "platform/Ansi.h"
#include "platform/FileDialogListing.h"
#include "platform/MessageBox.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>

#include <memory>
#include <string>
#include <utility>

namespace km391 {
namespace {
std::shared_ptr<FileDialogs>& installedDialogs()
{
    static std::shared_ptr<FileDialogs> dialogs;
    return dialogs;
}

// The icon and the type text of each entry a dialog lists, told by what the file system says the entry
// is (folder, link, file, the root), never by its contents. Qt's own provider looks into every file of
// the folder shown, on the UI thread, to tell its kind; a file that never answers a read (a named pipe
// nobody writes, /proc/kmsg) would freeze the program with the user's work unsaved. Every icon is one
// of the style's own pictures, the entries that are no file (the sidebar's "Computer") included: the
// base class has none for them without an icon theme.
class FileKindIconProvider : public QAbstractFileIconProvider {
public:
    FileKindIconProvider()
    {
        const QStyle* style = QApplication::style();
        m_folder = style->standardIcon(QStyle::SP_DirIcon);
        m_file = style->standardIcon(QStyle::SP_FileIcon);
        m_folderLink = style->standardIcon(QStyle::SP_DirLinkIcon);
        m_fileLink = style->standardIcon(QStyle::SP_FileLinkIcon);
        m_drive = style->standardIcon(QStyle::SP_DriveHDIcon);
        m_computer = style->standardIcon(QStyle::SP_ComputerIcon);
        m_desktop = style->standardIcon(QStyle::SP_DesktopIcon);
        m_trash = style->standardIcon(QStyle::SP_TrashIcon);
        m_network = style->standardIcon(QStyle::SP_DriveNetIcon);
    }

    QIcon icon(IconType type) const override
    {
        switch (type) {
        case Computer: return m_computer;
        case Desktop: return m_desktop;
        case Trashcan: return m_trash;
        case Network: return m_network;
        case Drive: return m_drive;
        case Folder: return m_folder;
        case File: return m_file;
        }
        return m_file;
    }
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return m_drive;
        if (info.isSymLink())
            return info.isDir() ? m_folderLink : m_fileLink;
        return info.isDir() ? m_folder : m_file;
    }
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Drive");
        if (info.isSymLink())
            return QStringLiteral("Link");
        if (info.isDir())
            return QStringLiteral("Folder");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
    }

private:
    QIcon m_folder, m_file, m_folderLink, m_fileLink, m_drive, m_computer, m_desktop, m_trash, m_network;
};

QStringList nameFilterList(const std::string& filter)
{
    const QString joined = FromAnsi(QtNameFilters(filter));
    return joined.isEmpty() ? QStringList() : joined.split(QStringLiteral(";;"));
}

// Qt's dialog, whose Save takes no name SaveNameRefused refuses (Qt's own takes a name in a folder that does not
// exist, to fail only when it is written). The name is put to it as the user takes it (the Save button, Enter, a
// double click), before QFileDialog::accept asks whether to replace an existing file: a refused name brings its
// box alone, and the dialog stays open with the name typed, for the user to change.
class CheckedFileDialog : public QFileDialog {
public:
    CheckedFileDialog(QWidget* parent, const FileDialogRequest& request, bool saving)
        : QFileDialog(parent, FromAnsi(request.title)), m_request(request), m_saving(saving)
    {
    }

protected:
    void accept() override
    {
        dropSelectionOutsideFolder();
        if (openFolderTyped())
            return;
        if (m_saving) {
            const QStringList files = selectedFiles();  // the name typed with the default suffix, as accept reads it
            if (!files.isEmpty()) {
                const QFileInfo chosen(files.constFirst());
                // A folder is entered, not taken.
                if (!chosen.isDir() && SaveNameRefused(ToPath(chosen.absoluteFilePath()), m_request))
                    return;
            }
        }
        QFileDialog::accept();
    }

private:
    // Qt selects in the list what each name typed so far points at, also outside the folder shown: ".." typed
    // selects the folder above. When the name goes on to one that points at nothing ("../x2.ztr"), that folder
    // can stay selected, unseen until the model, reading the file system in the background, has its details;
    // and the selection, not the name box, is what Qt takes (the folder above opened, or returned as the file).
    // The user picks in the list only from the folder shown: what is selected outside it is no pick of theirs.
    void dropSelectionOutsideFolder()
    {
        const auto* list = findChild<QAbstractItemView*>(QStringLiteral("listView"));
        if (list == nullptr || list->selectionModel() == nullptr)
            return;
        QItemSelection outside;
        for (const QItemSelectionRange& range : list->selectionModel()->selection()) {
            if (range.parent() != list->rootIndex())
                outside.append(range);
        }
        if (!outside.isEmpty())
            list->selectionModel()->select(outside, QItemSelectionModel::Deselect);
    }

    // A folder's name typed in the name box (then Enter or the button) opens that folder, whatever the default
    // extension (Qt adds it to a typed name before it asks whether the name is a folder, and would take "sub"
    // as "sub.pdf"), and empties the name box, so that the next name typed is taken alone and not run on after
    // the folder's. True when a folder was opened.
    bool openFolderTyped()
    {
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr)
            return false;
        QString typed = name->text();
        if (typed.isEmpty() || typed.contains(QChar('"')))
            return false;  // nothing typed (a folder chosen in the list is Qt's), or several names
        if (typed == QStringLiteral("~") || typed.startsWith(QStringLiteral("~/")))
            typed = QDir::homePath() + typed.mid(1);
        const QFileInfo folder(QDir(directory()).absoluteFilePath(typed));
        if (!folder.isDir())
            return false;
        setDirectory(QDir::cleanPath(folder.absoluteFilePath()));
        name->clear();
        // The names offered as the folder's name was typed belong to the folder left behind.
        if (const QCompleter* completer = name->completer(); completer != nullptr && completer->popup() != nullptr)
            completer->popup()->hide();
        return true;
    }

    FileDialogRequest m_request;
    bool m_saving;
};

FileDialogResult run(const FileDialogRequest& request, bool saving)
{
    FileKindIconProvider icons;  // outlives the dialog, which does not own it
    CheckedFileDialog dialog(QApplication::activeWindow(), request, saving);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    ListEveryEntry(dialog);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving || !(request.flags & OfnFileMustExist) ? QFileDialog::AnyFile
                                                                      : QFileDialog::ExistingFile);
    if (saving && !(request.flags & OfnOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(FromAnsi(request.defaultExtension));
    const QStringList filters = nameFilterList(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
        dialog.selectNameFilter(filters.at(index - 1));
    }
    if (!request.initialFolder.empty())
        dialog.setDirectory(FromPath(request.initialFolder));
    if (!request.fileName.empty())
        dialog.selectFile(FromPath(request.fileName));

    QCheckBox* readOnly = nullptr;
    if (!saving && !(request.flags & OfnHideReadOnly)) {
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            readOnly = new QCheckBox(QObject::tr("Open as &read-only"), &dialog);
            readOnly->setChecked(request.flags & OfnReadOnly);
            grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }

    // The name the dialog took, as it took it: asked again once the dialog has closed, Qt answers from its list's
    // selection, which the model reading the file system in the background can still change.
    QStringList taken;
    QObject::connect(&dialog, &QFileDialog::filesSelected, &dialog,
                     [&taken](const QStringList& files) { taken = files; });

    FileDialogResult result;
    result.flags = request.flags & ~OfnReadOnly;
    result.filterIndex = request.filterIndex;
    if (dialog.exec() != QDialog::Accepted || taken.isEmpty())
        return result;
    result.cancelled = false;
    result.path = ToPath(QFileInfo(taken.constFirst()).absoluteFilePath());
    if (readOnly && readOnly->isChecked())
        result.flags |= OfnReadOnly;
    const auto chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        result.filterIndex = static_cast<int>(chosen) + 1;
    return result;
}
} // namespace

std::string QtNameFilters(const std::string& filter)
{
    const QStringList parts = FromAnsi(filter).split(QChar('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QChar(';'), QChar(' '));
        if (description.endsWith(QStringLiteral("(") + patterns + QStringLiteral(")")))
            out << description;
        else
            out << description + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return ToAnsi(out.join(QStringLiteral(";;")));
}

FileDialogResult QtFileDialogs::open(const FileDialogRequest& request)
{
    return run(request, false);
}

FileDialogResult QtFileDialogs::save(const FileDialogRequest& request)
{
    return run(request, true);
}

void SetFileDialogs(std::shared_ptr<FileDialogs> dialogs)
{
    installedDialogs() = std::move(dialogs);
}

static FileDialogs& current()
{
    if (!installedDialogs())
        installedDialogs() = std::make_shared<QtFileDialogs>();
    return *installedDialogs();
}

FileDialogResult ShowOpen(const FileDialogRequest& request)
{
    return current().open(request);
}

FileDialogResult ShowSave(const FileDialogRequest& request)
{
    FileDialogRequest asked = request;
    for (;;) {
        FileDialogResult chosen = current().save(asked);
        // Every dialog of the program refuses the name itself, while the user is in it; this holds the rule for
        // one that does not.
        if (chosen.cancelled || !SaveRefused(chosen.path, request.notDone))
            return chosen;
        asked.initialFolder = ToPath(QFileInfo(FromPath(chosen.path)).absolutePath());
        asked.fileName = chosen.path;
    }
}

static SaveRefusal& installedRefusal()
{
    static SaveRefusal refusal;
    return refusal;
}

void SetSaveRefusal(SaveRefusal refusal)
{
    installedRefusal() = std::move(refusal);
}

bool SaveRefused(const std::string& path, const std::string& notDone)
{
    const SaveRefusal& refusal = installedRefusal();
    return refusal && refusal(path, notDone);
}

bool SaveNameRefused(const std::string& path, const FileDialogRequest& request)
{
    const QFileInfo file(FromPath(path));
    if (!QFileInfo(file.absolutePath()).isDir()) {
        // Nothing can be written there: said in the common file dialog's words, the path first.
        MsgBoxWithPaths(file.absoluteFilePath() + QStringLiteral("\rPath does not exist.\rCheck the path and try again."),
                        MsgOkOnly | MsgExclamation, request.title);
        return true;
    }
    return SaveRefused(path, request.notDone);
}

} // namespace km391
