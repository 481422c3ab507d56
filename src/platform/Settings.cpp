/*
 * The free functions fetch one process-wide store through CurrentSettingsStore on each call and
 * forward to it. The INI store opens a QSettings object for an application name at its first use,
 * keeps it in m_files and addresses a value as section/key. Plain values pass through FromAnsi and
 * ToAnsi, paths through FromPath and ToPath, so a value must be read back by the same kind of call
 * that saved it.
 */
#include "platform/Settings.h"

#include "platform/Ansi.h"
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QSettings>

namespace km391 {
namespace {
// Application names become file names: keep them to a harmless set of characters.
QString safeFileName(const std::string& app)
{
    QString name;
    // Works byte by byte: "a/b:c" becomes "a_b_c", and a byte of 128 or more becomes one
    // underscore.
    for (const char c : app) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' ||
                           u == '-' || u == '.' || u == ' ';
        name.append(plain ? QChar(u) : QChar('_'));
    }
    // An empty name would leave a bare ".ini", and a leading dot hides a file on Unix: "" becomes
    // "_" and ".rc" becomes "_.rc".
    if (name.isEmpty() || name.startsWith(QChar('.')))
        name.prepend(QChar('_'));
    return name;
}

QString keyPath(const std::string& section, const std::string& key)
{
    // QSettings takes the slash as its group separator, so the section becomes the INI group that
    // holds the key.
    return FromAnsi(section) + QChar('/') + FromAnsi(key);
}

std::shared_ptr<SettingsStore>& installedStore()
{
    // Built at the first call, so the order in which other static objects are initialized does not
    // matter.
    static std::shared_ptr<SettingsStore> store;
    return store;
}
} // namespace

IniSettingsStore::IniSettingsStore(std::string folder) : m_folder(std::move(folder)) {}
IniSettingsStore::~IniSettingsStore() = default;

std::string IniSettingsStore::filePath(const std::string& app) const
{
    return ToPath(QDir(FromPath(m_folder)).filePath(safeFileName(app) + QStringLiteral(".ini")));
}

QSettings& IniSettingsStore::file(const std::string& app)
{
    // The map is keyed by the name as given, not by its file name. The first access creates the
    // folder, even when it is only a read.
    auto it = m_files.find(app);
    if (it == m_files.end()) {
        QDir().mkpath(FromPath(m_folder));
        auto settings = std::make_unique<QSettings>(FromPath(filePath(app)), QSettings::IniFormat);
        it = m_files.emplace(app, std::move(settings)).first;
    }
    return *it->second;
}

std::string IniSettingsStore::get(const std::string& app, const std::string& section, const std::string& key,
                                  const std::string& defaultValue)
{
    const QVariant value = file(app).value(keyPath(section, key));
    // Only a missing key gives the default; a value saved as empty comes back empty.
    if (!value.isValid())
        return defaultValue;
    return ToAnsi(value.toString());
}

void IniSettingsStore::save(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& value)
{
    QSettings& s = file(app);
    s.setValue(keyPath(section, key), FromAnsi(value));
    // Without this QSettings would hold the change in memory and write it later.
    s.sync();
}

std::string IniSettingsStore::getPath(const std::string& app, const std::string& section, const std::string& key,
                                      const std::string& defaultValue)
{
    const QVariant value = file(app).value(keyPath(section, key));
    return value.isValid() ? ToPath(value.toString()) : defaultValue;
}

void IniSettingsStore::savePath(const std::string& app, const std::string& section, const std::string& key,
                                const std::string& path)
{
    QSettings& s = file(app);
    s.setValue(keyPath(section, key), FromPath(path));
    s.sync();
}

void IniSettingsStore::reread(const std::string& app)
{
    // Every value is written through at once, so nothing is lost; sync() reads the file again when
    // it changed on disk.
    file(app).sync();
}

void IniSettingsStore::remove(const std::string& app, const std::string& section, const std::string& key)
{
    QSettings& s = file(app);
    // The section is tested first: when it is empty the key is not looked at and all the
    // application's values go.
    if (section.empty())
        s.clear();
    else if (key.empty())
        s.remove(FromAnsi(section));
    else
        s.remove(keyPath(section, key));
    s.sync();
}

void SetSettingsStore(std::shared_ptr<SettingsStore> store)
{
    // Drops this holder's share of the previous store, so a reference obtained earlier from
    // CurrentSettingsStore may no longer be valid.
    installedStore() = std::move(store);
}

SettingsStore& CurrentSettingsStore()
{
    // Also runs at the first call after a null store was installed, which gives a fresh INI store
    // with no files open yet.
    if (!installedStore())
        installedStore() = std::make_shared<IniSettingsStore>(ToPath(SettingsFolder()));
    return *installedStore();
}

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    return CurrentSettingsStore().get(app, section, key, defaultValue);
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value)
{
    CurrentSettingsStore().save(app, section, key, value);
}

std::string GetPathSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& defaultValue)
{
    return CurrentSettingsStore().getPath(app, section, key, defaultValue);
}

void SavePathSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& path)
{
    CurrentSettingsStore().savePath(app, section, key, path);
}

void DeleteSetting(const std::string& app, const std::string& section, const std::string& key)
{
    CurrentSettingsStore().remove(app, section, key);
}

} // namespace km391
