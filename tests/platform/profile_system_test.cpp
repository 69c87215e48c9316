// Our profile reader and writer held against the system's own profile
// functions, on one table of files: what each reads must agree wherever it
// concerns our entries. No difference remains: quotes around a value and a
// key only in a later section of the same name read alike too.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/app/profile_file.h"
#include "tests/support/scoped_environment.h"

namespace {

struct Query {
    const char* section;
    const char* entry;
};

struct Case {
    const char* what;
    const char* content;  // null: no file at all
    Query query;
};

const Case kCases[] = {
    {"LF line ends", "[Window size]\nrect=0010 0010 0500 0400\nmax=1\n", {"Window size", "max"}},
    {"CR LF line ends", "[Window size]\r\nrect=0010 0010 0500 0400\r\nicon=0\r\n", {"Window size", "rect"}},
    {"names without case", "[window SIZE]\nMAX=1\n", {"Window size", "max"}},
    {"blanks around names and values", "[Window size]\n  max  =  1  \n", {"Window size", "max"}},
    {"an empty value", "[Window size]\nmax=\n", {"Window size", "max"}},
    {"a missing entry", "[Window size]\nicon=0\n", {"Window size", "max"}},
    {"a missing section", "[Other]\nmax=1\n", {"Window size", "max"}},
    {"a missing file", nullptr, {"Window size", "max"}},
    {"a duplicate key: the first counts", "[Window size]\nmax=1\nmax=0\n", {"Window size", "max"}},
    {"a duplicate section, the key in the first", "[Window size]\nmax=1\n[Other]\n[Window size]\nmax=0\n",
     {"Window size", "max"}},
    {"numbers with a sign", "[Window size]\nmax=-12\n", {"Window size", "max"}},
    {"comments and blank lines", "; note\n\n[Window size]\n; max=7\nmax=2\n", {"Window size", "max"}},
    {"recent files", "[Recent File List]\nFile1=C:\\A B\\one.txt\n", {"Recent File List", "File1"}},
    {"quotes around a value", "[Window size]\nrect=\"0010 0010 0500 0400\"\n", {"Window size", "rect"}},
    {"a duplicate section, the key only in the second",
     "[Window size]\nicon=0\n[Other]\n[Window size]\nmax=1\n", {"Window size", "max"}},
};

std::optional<std::string> SystemRead(const std::string& file, const Query& q)
{
    char value[512] = {};
    const char* absent = "\x01" "absent";
    GetPrivateProfileStringA(q.section, q.entry, absent, value, sizeof value, file.c_str());
    if (std::string(value) == absent)
        return std::nullopt;
    return std::string(value);
}

class profile_system : public ::testing::Test {
protected:
    void Put(const char* content)
    {
        std::filesystem::remove(file);
        if (content)
            std::ofstream(file, std::ios::binary) << content;
    }
    wdornik_test::temp_folder folder;
    std::filesystem::path file = folder.path() / "wdornik.INI";
};

TEST_F(profile_system, reads_agree_with_the_system)
{
    for (const Case& c : kCases) {
        Put(c.content);
        EXPECT_EQ(platform::ReadProfileEntry(file, c.query.section, c.query.entry),
                  SystemRead(file.string(), c.query))
            << c.what;
    }
    // The system's integer reading of what our writer and the table hold.
    Put("[Window size]\nmax=1\nicon=-3\n");
    EXPECT_EQ(GetPrivateProfileIntA("Window size", "max", 9, file.string().c_str()), 1u);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Window size", "icon", 9, file.string().c_str())), -3);
    EXPECT_EQ(GetPrivateProfileIntA("Window size", "rect", 9, file.string().c_str()), 9u);
}

TEST_F(profile_system, each_reads_what_the_other_wrote)
{
    // Ours into a file by hand, the system's into the same file, both read.
    Put("; kept\n[Window size]\r\nicon=0\r\n");
    ASSERT_TRUE(platform::WriteProfileEntry(file, "Window size", "max", "1"));
    ASSERT_TRUE(WritePrivateProfileStringA("Window size", "rect", "0010 0010 0500 0400",
                                           file.string().c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Settings", "PreviewPages", "2", file.string().c_str()));
    ASSERT_TRUE(platform::WriteProfileEntry(file, "Settings", "Other", "x"));
    for (const Query q : {Query{"Window size", "icon"}, Query{"Window size", "max"},
                          Query{"Window size", "rect"}, Query{"Settings", "PreviewPages"},
                          Query{"Settings", "Other"}})
        EXPECT_EQ(platform::ReadProfileEntry(file, q.section, q.entry), SystemRead(file.string(), q))
            << q.section << "/" << q.entry;
    EXPECT_EQ(platform::ReadProfileEntry(file, "Window size", "rect"), "0010 0010 0500 0400");
    const std::string text = wdornik_test::file_content(file);
    EXPECT_EQ(text.rfind("; kept", 0), 0u) << text;  // the comment stays first
}

}  // namespace
