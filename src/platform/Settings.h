#pragma once
// The per-user settings store: text values addressed by application, section and key.
//
// GetSetting/SaveSetting/DeleteSetting go to the store installed with SetSettingsStore; without one
// they use an IniSettingsStore in the user's config folder. Values are Windows-1252 byte strings,
// except the file paths of GetPathSetting/SavePathSetting, which keep the file system's bytes.
#include <map>
#include <memory>
#include <string>

class QSettings;

namespace km391 {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string get(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultValue) = 0;
    virtual void save(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) = 0;
    // Empty key: the whole section; empty section too: every section of the application.
    // Deleting what does not exist does nothing.
    virtual void remove(const std::string& app, const std::string& section, const std::string& key) = 0;
    // A file path, in the file system's bytes. By default kept byte for byte like any value.
    virtual std::string getPath(const std::string& app, const std::string& section, const std::string& key,
                                const std::string& defaultValue)
    {
        return get(app, section, key, defaultValue);
    }
    virtual void savePath(const std::string& app, const std::string& section, const std::string& key,
                          const std::string& path)
    {
        save(app, section, key, path);
    }
    // Drops what the store keeps of the application's values, so the next reads see the file as it
    // is now (a store without a file has nothing to read again).
    virtual void reread(const std::string& /*app*/) {}
};

// One INI file per application name, <folder>/<app>.ini, written through at once.
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(std::string folder);
    ~IniSettingsStore() override;
    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& defaultValue) override;
    void save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;
    void remove(const std::string& app, const std::string& section, const std::string& key) override;
    // Paths are written as the names they are, so the file shows and keeps them in any language.
    std::string getPath(const std::string& app, const std::string& section, const std::string& key,
                        const std::string& defaultValue) override;
    void savePath(const std::string& app, const std::string& section, const std::string& key,
                  const std::string& path) override;
    void reread(const std::string& app) override;
    std::string filePath(const std::string& app) const;

private:
    QSettings& file(const std::string& app);
    std::string m_folder;
    std::map<std::string, std::unique_ptr<QSettings>> m_files;
};

// Installs the store every call below uses; nullptr restores the default INI store.
void SetSettingsStore(std::shared_ptr<SettingsStore> store);
SettingsStore& CurrentSettingsStore();

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue = {});
void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);
std::string GetPathSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& defaultValue = {});
void SavePathSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& path);
void DeleteSetting(const std::string& app, const std::string& section = {}, const std::string& key = {});

} // namespace km391
