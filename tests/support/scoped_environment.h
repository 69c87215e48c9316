// Test fixtures for code that reads the process environment, the current
// directory and files: every change is undone when the fixture goes away,
// so tests stay independent of each other and of the developer's machine.
#ifndef WDORNIK_TESTS_SUPPORT_SCOPED_ENVIRONMENT_H
#define WDORNIK_TESTS_SUPPORT_SCOPED_ENVIRONMENT_H

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace wdornik_test {

// The host's ways to change the environment. On Windows a variable set to
// the empty text is removed: the system has no empty variables.
inline void set_variable(const std::string &name, const std::string &value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

inline void unset_variable(const std::string &name) {
#ifdef _WIN32
    _putenv_s(name.c_str(), "");
#else
    unsetenv(name.c_str());
#endif
}

// The variable that names the folder of the framework's profile file.
#ifdef _WIN32
inline constexpr const char *profile_folder_variable = "APPDATA";
#else
inline constexpr const char *profile_folder_variable = "XDG_CONFIG_HOME";
#endif

// A new folder under the system's temporary folder, made by this process.
inline std::filesystem::path make_unique_folder() {
#ifdef _WIN32
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("wdornik-" + std::to_string(random() % 1000000000));
        if (std::filesystem::create_directory(candidate)) return candidate;
    }
    throw std::runtime_error("no fresh temporary folder");
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "wdornik-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
#endif
}

// Sets and unsets environment variables and changes the current directory;
// the destructor puts back what was there before.
class scoped_environment {
public:
    scoped_environment() : m_directory(std::filesystem::current_path()) {}
    scoped_environment(const scoped_environment &) = delete;
    scoped_environment &operator=(const scoped_environment &) = delete;

    ~scoped_environment() {
        for (const auto &[name, value] : m_saved) {
            if (value) {
                set_variable(name, *value);
            } else {
                unset_variable(name);
            }
        }
        std::error_code ignored;
        std::filesystem::current_path(m_directory, ignored);
    }

    void set(const std::string &name, const std::string &value) {
        save(name);
        set_variable(name, value);
    }

    void unset(const std::string &name) {
        save(name);
        unset_variable(name);
    }

    void change_directory(const std::filesystem::path &path) {
        std::filesystem::current_path(path);
    }

private:
    void save(const std::string &name) {
        if (m_saved.count(name)) return;
        const char *value = std::getenv(name.c_str());
        m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::filesystem::path m_directory;
    std::map<std::string, std::optional<std::string>> m_saved;
};

// A fresh folder, removed with everything in it at the end. Its path is the
// real one (no symbolic links), as getcwd reports it.
class temp_folder {
public:
    temp_folder() {
        m_path = std::filesystem::canonical(make_unique_folder());
    }
    temp_folder(const temp_folder &) = delete;
    temp_folder &operator=(const temp_folder &) = delete;
    ~temp_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path &path() const { return m_path; }

    // Creates a folder (and its parents) under this one.
    std::filesystem::path folder(const std::string &relative) const {
        std::filesystem::create_directories(m_path / relative);
        return m_path / relative;
    }

    // Writes a file (creating its folders) with exactly these bytes.
    std::filesystem::path file(const std::string &relative, const std::string &content = "") const {
        const std::filesystem::path where = m_path / relative;
        std::filesystem::create_directories(where.parent_path());
        std::ofstream(where, std::ios::binary) << content;
        return where;
    }

private:
    std::filesystem::path m_path;
};

// Everything in a file, byte for byte.
inline std::string file_content(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace wdornik_test

#endif
