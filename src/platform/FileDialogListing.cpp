#include "platform/FileDialogListing.h"

#include "platform/FileDialogNote.h"
#include "platform/FolderListing.h"
#include "platform/RenameCommand.h"

#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <utility>

#include <sys/stat.h>

namespace km391 {
namespace {

// The watch over the dialog's model and the note under its list; a child of the dialog.
class EveryEntryListed : public QObject {
public:
    EveryEntryListed(QFileDialog& dialog, QFileSystemModel& model, QGridLayout& grid)
        : QObject(&dialog), m_dialog(dialog), m_model(model), m_note(new FileDialogNote(dialog))
    {
        grid.addWidget(m_note, grid.rowCount(), 0, 1, grid.columnCount());
        // Another folder shown, however the user got there: the model may have read it before (the name box's
        // completion reads a folder as its path is typed), and reads it again only when it changes.
        connect(&m_model, &QFileSystemModel::rootPathChanged, this, [this] { later(true); });
        connect(&m_model, &QFileSystemModel::directoryLoaded, this, [this](const QString& folder) {
            if (QDir::cleanPath(folder) == shownFolder())
                later(true);
        });
        // A filter chosen (by the user or by the request): the model applies it first.
        if (auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            connect(filters, &QComboBox::currentIndexChanged, this, [this] { later(true); });
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Show)
            later(false);
        return false;
    }

private:
    QString shownFolder() const { return QDir::cleanPath(m_dialog.directory().absolutePath()); }

    // Runs the note's update (with handOver, the hand-over first) once the event that asked for it is done (the
    // model and the dialog settled), once however often it was asked meanwhile.
    void later(bool handOver)
    {
        m_handOver = m_handOver || handOver;
        if (std::exchange(m_updateDue, true))
            return;
        QTimer::singleShot(0, this, [this] {
            m_updateDue = false;
            if (std::exchange(m_handOver, false))
                handOverUnlisted();
            else
                sayUnlisted();
        });
    }

    // Whether the model shows an entry of the folder (named, and at path in the file system's bytes) by what it is
    // and its name: the filter's sorts of entries, the hidden ones, the name filters, as it decides once it holds it.
    bool modelShows(const QString& name, const QByteArray& path) const
    {
        const QDir::Filters filter = m_model.filter();
        if (name.startsWith(QChar('.')) && !(filter & QDir::Hidden))
            return false;
        struct stat entry {};
        if (::stat(path.constData(), &entry) != 0)
            return (filter & QDir::System) != 0;  // a link to nothing
        if (S_ISDIR(entry.st_mode))
            return (filter & (QDir::Dirs | QDir::AllDirs)) != 0;
        if (!S_ISREG(entry.st_mode))
            return (filter & QDir::System) != 0;
        if (!(filter & QDir::Files))
            return false;
        if (m_model.nameFilterDisables())
            return true;  // shown greyed
        const QStringList patterns = m_model.nameFilters();
        const auto cs = (filter & QDir::CaseSensitive) ? QRegularExpression::NoPatternOption
                                                       : QRegularExpression::CaseInsensitiveOption;
        return patterns.isEmpty() ||
               std::any_of(patterns.begin(), patterns.end(), [&](const QString& pattern) {
                   return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern), cs).match(name).hasMatch();
               });
    }

    // The names of the entries the model holds now in the folder shown.
    QSet<QString> modelNames(const QModelIndex& root) const
    {
        QSet<QString> names;
        for (int row = 0; row < m_model.rowCount(root); ++row)
            names.insert(m_model.index(row, 0, root).data(QFileSystemModel::FileNameRole).toString());
        return names;
    }

    // Hands the model the entries of the folder shown that it should show and does not hold (the names after one
    // that is not UTF-8, on Qt 6.8), then lets its filter and order take them in, and says what it cannot show.
    void handOverUnlisted()
    {
        // "*.*" is every file, as "All Files (*.*)" says: Qt would take only names with a dot, and a copy of a
        // document named without one ("Backup1 of noext") would stay unlisted.
        if (QStringList patterns = m_model.nameFilters(); patterns.contains(QStringLiteral("*.*"))) {
            patterns.replaceInStrings(QRegularExpression(QStringLiteral("^\\*\\.\\*$")), QStringLiteral("*"));
            m_model.setNameFilters(patterns);
        }
        const QString folder = shownFolder();
        const QSet<QString> held = modelNames(m_model.index(folder));
        bool handed = false;
        for (const QString& name : ListFolder(folder).names) {
            const QString path = folder + QChar('/') + name;
            if (!held.contains(name) && modelShows(name, QFile::encodeName(path))) {
                m_model.index(path);  // as a path typed: the model reads the entry and holds it
                handed = true;
            }
        }
        if (handed)
            m_model.setNameFilters(m_model.nameFilters());  // its filter and its order over what it now holds
        sayUnlisted();
    }

    // The note under the list: the entries of the folder shown that the dialog cannot show, their names not being
    // UTF-8 (files and folders alike), each on a line of its own, and the command that renames those it lists.
    void sayUnlisted()
    {
        const QString folder = shownFolder();
        QList<QByteArray> notUtf8;
        for (const QByteArray& bytes : ListFolder(folder).otherNames) {
            if (modelShows(QFile::decodeName(bytes), QFile::encodeName(folder) + '/' + bytes))
                notUtf8 << bytes;
        }
        QString text;
        if (!notUtf8.isEmpty()) {
            const QList<QByteArray> listed = notUtf8.mid(0, NoteNamesShown);
            text = QStringLiteral("Not shown: names that are not UTF-8, which this dialog cannot show or open:");
            for (const QByteArray& name : listed)
                text += QStringLiteral("\n    ") + EscapedName(name);
            if (notUtf8.size() > NoteNamesShown)
                text += QStringLiteral("\n    and %1 more").arg(notUtf8.size() - NoteNamesShown);
            text += QStringLiteral("\nRename such a name in a terminal opened in this folder, then choose it here: %1 "
                                  "(package convmv).")
                        .arg(RenameCommand(listed));
        }
        m_note->say(text);
    }

    // How many names the note lists before it counts the rest.
    static constexpr qsizetype NoteNamesShown = 5;

    QFileDialog& m_dialog;
    QFileSystemModel& m_model;
    FileDialogNote* m_note;
    bool m_updateDue = false;
    bool m_handOver = false;
};

} // namespace

void ListEveryEntry(QFileDialog& dialog)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (model != nullptr && grid != nullptr)
        new EveryEntryListed(dialog, *model, *grid);
}

} // namespace km391
