#include "bridge/host_names.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#ifdef _WIN32
#include <direct.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace wdornik {

namespace {

std::optional<std::string> host_current_directory() {
#ifdef _WIN32
    char *path = _getcwd(nullptr, 0);
#else
    char *path = getcwd(nullptr, 0);
#endif
    if (path == nullptr) return std::nullopt;
    std::string result(path);
    std::free(path);
    return result;
}

}  // namespace

}  // namespace wdornik

#ifdef _WIN32

namespace wdornik {

std::optional<std::string> host_file_name(std::string_view dos_name) {
    return std::string(dos_name);
}

std::optional<std::string> dos_current_directory() {
    return host_current_directory();
}

}  // namespace wdornik

#else

namespace wdornik {

namespace {

struct drive {
    char letter;
    std::string folder;  // as mapped, without a trailing slash (but "/")
};

bool is_separator(char c) { return c == '\\' || c == '/'; }

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

std::string without_trailing_slashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// HALVARD_DRIVES holds "L=folder" pairs separated by ";". Entries that are
// not a letter, "=" and a folder are ignored. Unset, C: is the host's root.
std::vector<drive> drive_map() {
    const char *setting = std::getenv("HALVARD_DRIVES");
    if (setting == nullptr) return {{'C', "/"}};
    std::vector<drive> drives;
    std::string_view rest(setting);
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (entry.size() < 3 || entry[1] != '=' ||
            !std::isalpha(static_cast<unsigned char>(entry[0]))) {
            continue;
        }
        drives.push_back({upper(entry[0]), without_trailing_slashes(std::string(entry.substr(2)))});
    }
    return drives;
}

const drive *find_drive(const std::vector<drive> &drives, char letter) {
    for (const drive &d : drives) {
        if (d.letter == upper(letter)) return &d;
    }
    return nullptr;
}

// getcwd gives the real path, so a mapped folder reached through a symbolic
// link is compared by its real path too.
std::string real_folder(const std::string &folder) {
    char *real = realpath(folder.c_str(), nullptr);
    if (real == nullptr) return folder;
    std::string result(real);
    std::free(real);
    return result;
}

bool folder_holds(const std::string &folder, const std::string &path) {
    if (folder == "/") return true;
    return path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

struct holding_drive {
    drive mapped;
    std::string real;  // the drive's folder as getcwd would spell it
};

// The drive whose folder holds path: the longest such folder, and of equal
// ones the first letter in the alphabet.
std::optional<holding_drive> drive_holding(const std::vector<drive> &drives,
                                           const std::string &path) {
    std::optional<holding_drive> best;
    for (const drive &d : drives) {
        std::string real = real_folder(d.folder);
        if (!folder_holds(real, path)) continue;
        if (!best || real.size() > best->real.size() ||
            (real.size() == best->real.size() && d.letter < best->mapped.letter)) {
            best = holding_drive{d, std::move(real)};
        }
    }
    return best;
}

// The host path that a DOS name is built on, component by component.
class host_path {
public:
    explicit host_path(std::string start, bool absolute)
        : m_start(std::move(start)), m_absolute(absolute) {}

    std::string text() const {
        std::string path = m_start;
        for (const std::string &part : m_parts) {
            if (!path.empty() && path.back() != '/') path += '/';
            path += part;
        }
        return path;
    }

    // ".." goes up textually, never above the drive's folder.
    void up() {
        if (!m_parts.empty() && m_parts.back() != "..") {
            m_parts.pop_back();
        } else if (!m_absolute) {
            m_parts.emplace_back("..");
        }
    }

    // The exact name if it is there, else the first of the names that
    // differ only in case, else the name as spelled.
    void down(const std::string &component) {
        const std::string folder = lookup_folder();
        const std::string exact = folder + (folder.back() == '/' ? "" : "/") + component;
        struct stat info;
        if (lstat(exact.c_str(), &info) == 0) {
            m_parts.push_back(component);
            return;
        }
        std::string found;
        if (DIR *listing = opendir(folder.c_str())) {
            while (const dirent *entry = readdir(listing)) {
                const std::string_view name(entry->d_name);
                if (same_ignoring_case(name, component) && (found.empty() || name < found)) {
                    found = name;
                }
            }
            closedir(listing);
        }
        m_parts.push_back(found.empty() ? component : found);
    }

private:
    // The folder the next component is looked up in: "." while the path is
    // still relative and empty.
    std::string lookup_folder() const {
        std::string path = text();
        return path.empty() ? std::string(".") : path;
    }

    std::string m_start;
    bool m_absolute;
    std::vector<std::string> m_parts;
};

}  // namespace

std::optional<std::string> host_file_name(std::string_view dos_name) {
    const std::vector<drive> drives = drive_map();
    std::string_view rest = dos_name;

    std::optional<std::string> start;  // empty: relative to the current directory
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        const drive *named = find_drive(drives, rest[0]);
        if (named == nullptr) return std::nullopt;
        rest.remove_prefix(2);
        // "C:NAME" is relative to the current directory when that is on C:,
        // and to the drive's root otherwise.
        bool relative_here = false;
        if (rest.empty() || !is_separator(rest[0])) {
            const std::optional<std::string> cwd = host_current_directory();
            const auto holder = cwd ? drive_holding(drives, *cwd) : std::nullopt;
            relative_here = holder && holder->mapped.letter == named->letter;
        }
        if (!relative_here) start = named->folder;
    } else if (!rest.empty() && rest[0] == '/') {
        // A host path from the host's root (TEMP=/tmp), whatever drive the
        // current directory is on.
        start = std::string("/");
    } else if (!rest.empty() && rest[0] == '\\') {
        const std::optional<std::string> cwd = host_current_directory();
        const auto holder = cwd ? drive_holding(drives, *cwd) : std::nullopt;
        start = holder ? holder->mapped.folder : std::string("/");
    }

    host_path path(start.value_or(std::string()), start.has_value());
    bool needs_folder = false;  // the name ends in a separator or in "."
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !is_separator(rest[end])) ++end;
        const std::string component(rest.substr(0, end));
        const bool last = end == rest.size();
        rest.remove_prefix(last ? end : end + 1);
        needs_folder = last ? component == "." : rest.empty();
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            path.up();
        } else {
            path.down(component);
        }
    }

    std::string result = path.text();
    if (result.empty()) return dos_name.empty() ? std::string() : std::string(".");
    // Kept so that the file system refuses the name unless it is a folder,
    // as C:\CAM\LIB\. must.
    if (needs_folder && result.back() != '/') result += '/';
    return result;
}

std::optional<std::string> dos_current_directory() {
    std::optional<std::string> cwd = host_current_directory();
    if (!cwd) return std::nullopt;
    const auto holder = drive_holding(drive_map(), *cwd);
    if (!holder) return cwd;
    std::string rest = holder->real == "/" ? cwd->substr(1) : cwd->substr(holder->real.size());
    if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    for (char &c : rest) {
        if (c == '/') c = '\\';
    }
    return std::string{holder->mapped.letter, ':', '\\'} + rest;
}

}  // namespace wdornik

#endif
