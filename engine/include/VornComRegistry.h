#pragma once
// The registration file: a text file in the layout of a registry export that
// stands in for the system registry of component classes. The engine writes
// its classes into it on registration; component activation reads it.
//
//   REGEDIT4
//
//   [HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32]
//   @="/path/to/libVornEngine.so"
//   "ThreadingModel"="Apartment"
//
// Location: the environment variable VORN_COM_REGISTRY when it is set, otherwise
// "Vorn2003/ComRegistry.reg" in the user's data folder.

#include "VornEngineCom.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

namespace vorn::registry {

inline const char* const kClassesRoot = "HKEY_CLASSES_ROOT";
inline const char* const kRegistrationFileName = "ComRegistry.reg";

// "{07EB6C57-0FFA-11D4-9C29-00105ACE7842}"
inline std::string GuidToString(const GUID& g)
{
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2), static_cast<unsigned>(g.Data3),
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

// The registration file named by the environment or the default in the user's data folder.
inline std::string DefaultRegistrationFile()
{
    if (const char* path = std::getenv("VORN_COM_REGISTRY"); path && *path)
        return path;
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return (base / "Vorn2003" / kRegistrationFileName).string();
}

class RegistryFile {
public:
    // Reads the file; a missing file is an empty registry. False when it cannot be read.
    bool Load(const std::string& path)
    {
        m_keys.clear();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            return !ec;
        std::ifstream in(path);
        if (!in)
            return false;
        std::string line;
        std::string key;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
                key = line.substr(1, line.size() - 2);
                CreateKey(key);
                continue;
            }
            if (key.empty() || line.empty())
                continue;
            std::string name;
            std::size_t pos = 0;
            if (line[0] == '@') {
                pos = 1;
            } else if (line[0] == '"') {
                if (!ReadQuoted(line, pos, name))
                    continue;
            } else {
                continue;
            }
            if (pos >= line.size() || line[pos] != '=')
                continue;
            ++pos;
            std::string value;
            if (ReadQuoted(line, pos, value))
                m_keys[Fold(key)].values[name] = value;
        }
        return !in.bad();
    }

    // Writes the whole registry through a temporary file, so a reader never sees half a file.
    bool Save(const std::string& path) const
    {
        std::error_code ec;
        const std::filesystem::path target(path);
        if (target.has_parent_path())
            std::filesystem::create_directories(target.parent_path(), ec);
        const std::string temp = path + ".tmp";
        {
            std::ofstream out(temp, std::ios::trunc);
            if (!out)
                return false;
            out << "REGEDIT4\n";
            for (const auto& [folded, key] : m_keys) {
                out << "\n[" << key.name << "]\n";
                for (const auto& [name, value] : key.values)
                    out << (name.empty() ? std::string("@") : Quote(name)) << '=' << Quote(value) << '\n';
            }
            if (!out.flush())
                return false;
        }
        std::filesystem::rename(temp, target, ec);
        return !ec;
    }

    void CreateKey(const std::string& key)
    {
        Key& k = m_keys[Fold(key)];
        if (k.name.empty())
            k.name = key;
    }

    // Sets a value; an empty name is the key's default value. Creates the key.
    void SetValue(const std::string& key, const std::string& name, const std::string& value)
    {
        CreateKey(key);
        m_keys[Fold(key)].values[name] = value;
    }

    bool HasKey(const std::string& key) const { return m_keys.count(Fold(key)) != 0; }

    bool GetValue(const std::string& key, const std::string& name, std::string& value) const
    {
        const auto k = m_keys.find(Fold(key));
        if (k == m_keys.end())
            return false;
        const auto v = k->second.values.find(name);
        if (v == k->second.values.end())
            return false;
        value = v->second;
        return true;
    }

    // Removes a key with all its subkeys.
    void DeleteTree(const std::string& key)
    {
        const std::string folded = Fold(key);
        for (auto it = m_keys.begin(); it != m_keys.end();) {
            const std::string& k = it->first;
            if (k == folded
                || (k.size() > folded.size() && k.compare(0, folded.size(), folded) == 0 && k[folded.size()] == '\\'))
                it = m_keys.erase(it);
            else
                ++it;
        }
    }

private:
    struct Key {
        std::string name;
        std::map<std::string, std::string> values;
    };

    // Key names compare without regard to case, as in the registry.
    static std::string Fold(const std::string& key)
    {
        std::string folded = key;
        for (char& c : folded)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return folded;
    }

    static std::string Quote(const std::string& text)
    {
        std::string quoted = "\"";
        for (char c : text) {
            if (c == '\\' || c == '"')
                quoted += '\\';
            if (c == '\n')
                quoted += "\\n";
            else
                quoted += c;
        }
        return quoted + '"';
    }

    static bool ReadQuoted(const std::string& line, std::size_t& pos, std::string& text)
    {
        if (pos >= line.size() || line[pos] != '"')
            return false;
        text.clear();
        for (++pos; pos < line.size(); ++pos) {
            char c = line[pos];
            if (c == '"') {
                ++pos;
                return true;
            }
            if (c == '\\' && pos + 1 < line.size()) {
                c = line[++pos];
                if (c == 'n')
                    c = '\n';
            }
            text += c;
        }
        return false;
    }

    std::map<std::string, Key> m_keys;
};

} // namespace vorn::registry
