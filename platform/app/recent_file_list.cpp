/*
 * Keeps a bounded, newest-first list of file names and moves it to and from the profile through
 * CWinApp's string entries. Add normalises a path and puts it first. ReadList replaces the list
 * from the entries the format names. WriteList stores each held name under the same entry names,
 * so position i always pairs with entry i+1.
 */
#include "platform/app/recent_file_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/app/win_app.h"

CRecentFileList::CRecentFileList(std::string section, std::string entryFormat, int nSize)
    : m_strSection(std::move(section)), m_strEntryFormat(std::move(entryFormat)), m_nSize(nSize)
{
}

std::string CRecentFileList::EntryName(int index) const
{
    // The format holds one %d for the 1-based index.
    std::string name = m_strEntryFormat;
    // Only the first "%d" is replaced: format "File%d" with index 0 gives "File1". A format
    // without one gives the same name for every index.
    std::size_t at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(index + 1));
    return name;
}

void CRecentFileList::Add(const std::string& pathName)
{
    std::error_code error;
    // The error-code overload does not throw; when the path cannot be made absolute, the name is
    // kept as given.
    std::filesystem::path full = std::filesystem::absolute(pathName, error);
    std::string name = error ? pathName : full.lexically_normal().string();
    // Erasing first keeps each name once: adding the third name again moves it to the front
    // instead of duplicating it.
    std::erase(m_names, name);
    m_names.insert(m_names.begin(), name);
    // With m_nSize 4 and a fifth name added, the oldest one falls off the end.
    if (static_cast<int>(m_names.size()) > m_nSize) m_names.resize(m_nSize);
}

void CRecentFileList::ReadList(CWinApp& app)
{
    m_names.clear();
    for (int i = 0; i < m_nSize; ++i) {
        std::string name = app.GetProfileString(m_strSection.c_str(), EntryName(i).c_str());
        // Missing or empty entries are skipped, so a gap in File1..FileN closes up in the list.
        if (!name.empty()) m_names.push_back(name);
    }
}

bool CRecentFileList::WriteList(CWinApp& app) const
{
    bool ok = true;
    for (int i = 0; i < static_cast<int>(m_names.size()); ++i) {
        // The call comes before "&& ok", so every later entry is still written after one write
        // fails.
        ok = app.WriteProfileString(m_strSection.c_str(), EntryName(i).c_str(), m_names[i].c_str()) && ok;
    }
    return ok;
}
