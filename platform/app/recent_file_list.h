// The recent-file list: the last files saved, newest first, kept in the
// profile file as entries "File1", "File2", ... of one section.
#pragma once

#include <string>
#include <vector>

class CWinApp;

class CRecentFileList {
public:
    CRecentFileList(std::string section, std::string entryFormat, int nSize);

    // Puts the file (made absolute) first, once.
    void Add(const std::string& pathName);
    const std::vector<std::string>& Names() const { return m_names; }

    void ReadList(CWinApp& app);
    // Writes the names held; false when a write failed.
    bool WriteList(CWinApp& app) const;

private:
    std::string EntryName(int index) const;

    std::string m_strSection;
    std::string m_strEntryFormat;
    int m_nSize;
    std::vector<std::string> m_names;
};
