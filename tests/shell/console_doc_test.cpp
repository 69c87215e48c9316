/*
 * Tests CConsoleDoc, a scroll-back buffer of at most 200 lines kept as a chain linked both ways.
 * Its current line can step or seek back from the newest line, and it returns to the end on every
 * append. CConsoleLine holds a copy of its text. Creating a document through its runtime class
 * also sets g_pConsoleDoc. Chain walks from the current line to the newest, back to the oldest,
 * then forward again, so a broken link shows up as a count mismatch.
 */
#include "shell/console_doc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CConsoleDoc> NewDocument() {
    // CreateObject returns a base pointer, which is cast back to CConsoleDoc and then owned by the
    // unique_ptr.
    return std::unique_ptr<CConsoleDoc>(static_cast<CConsoleDoc*>(RUNTIME_CLASS(CConsoleDoc)->CreateObject()));
}

void Append(CConsoleDoc& doc, int nFirst, int nLast) {
    // Appends "line nFirst" through "line nLast", both included.
    for (int k = nFirst; k <= nLast; ++k) doc.AppendLine(("line " + std::to_string(k)).c_str());
}

// "(none)" marks a document with no current line.
std::string Current(const CConsoleDoc& doc) { return doc.GetCurrent() ? doc.GetCurrent()->GetText() : "(none)"; }

// Walks the chain both ways and checks that the links agree.
std::vector<std::string> Chain(const CConsoleDoc& doc) {
    const CConsoleLine* pNewest = doc.GetCurrent();
    while (pNewest && pNewest->GetNewer()) pNewest = pNewest->GetNewer();
    std::vector<std::string> lines;
    const CConsoleLine* pOldest = pNewest;
    for (const CConsoleLine* p = pNewest; p; p = p->GetOlder()) {
        lines.insert(lines.begin(), p->GetText());
        pOldest = p;
    }
    size_t nForward = 0;
    for (const CConsoleLine* p = pOldest; p; p = p->GetNewer()) ++nForward;
    EXPECT_EQ(nForward, lines.size());
    return lines;
}

TEST(console_doc, an_empty_buffer_is_at_its_end_and_does_not_move) {
    auto pDoc = NewDocument();
    EXPECT_EQ(g_pConsoleDoc, pDoc.get());
    EXPECT_TRUE(pDoc->IsAtEnd());
    // On an empty buffer, stepping moves 0 lines, and SeekBack and ClearLines have nothing to
    // change.
    EXPECT_EQ(pDoc->StepOlder(), 0);
    EXPECT_EQ(pDoc->StepNewer(), 0);
    pDoc->SeekBack(0);
    pDoc->ClearLines();
    EXPECT_EQ(pDoc->GetCurrent(), nullptr);
    EXPECT_EQ(pDoc->GetLineCount(), 0);
}

TEST(console_doc, the_201st_line_drops_the_first) {
    auto pDoc = NewDocument();
    Append(*pDoc, 1, 200);
    EXPECT_EQ(pDoc->GetLineCount(), 200);
    pDoc->AppendLine("line 201");
    EXPECT_EQ(pDoc->GetLineCount(), 200);
    const std::vector<std::string> lines = Chain(*pDoc);
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines.front(), "line 2");
    EXPECT_EQ(lines.back(), "line 201");
    pDoc->SeekBack(199);
    EXPECT_EQ(pDoc->GetCurrent()->GetOlder(), nullptr);
}

TEST(console_doc, appending_while_scrolled_back_returns_to_the_end) {
    auto pDoc = NewDocument();
    Append(*pDoc, 1, 5);
    // StepOlder returns how many lines it moved, 1 here.
    ASSERT_EQ(pDoc->StepOlder(), 1);
    EXPECT_FALSE(pDoc->IsAtEnd());
    pDoc->AppendLine("line 6");
    EXPECT_TRUE(pDoc->IsAtEnd());
    EXPECT_EQ(Current(*pDoc), "line 6");
}

TEST(console_doc, seek_back_counts_from_the_newest_line) {
    auto pDoc = NewDocument();
    Append(*pDoc, 1, 5);
    struct Seek {
        int nBack;
        const char* pszCurrent;
    };
    // A seek that cannot be done leaves the current line where it was.
    for (const Seek& seek : {Seek{4, "line 1"}, Seek{0, "line 5"}, Seek{2, "line 3"}, Seek{5, "line 3"},
                             Seek{7, "line 3"}, Seek{-1, "line 5"}}) {
        pDoc->SeekBack(seek.nBack);
        EXPECT_EQ(Current(*pDoc), seek.pszCurrent) << "SeekBack " << seek.nBack;
    }
    pDoc->SeekBack(4);
    // At the oldest line, StepOlder moves 0 and StepNewer moves 1.
    EXPECT_EQ(pDoc->StepOlder(), 0);
    EXPECT_EQ(pDoc->StepNewer(), 1);
    EXPECT_EQ(Current(*pDoc), "line 2");
}

TEST(console_doc, lines_are_copies_of_any_length) {
    auto pDoc = NewDocument();
    std::string strText(600, 'a');
    pDoc->AppendLine(strText.c_str());
    // Changing the source after the append leaves the stored line as it was.
    strText[0] = 'b';
    pDoc->AppendLine("");
    // The empty line counts as a line, so stepping back once reaches the long one.
    ASSERT_EQ(pDoc->StepOlder(), 1);
    EXPECT_EQ(Current(*pDoc), std::string(600, 'a'));
    EXPECT_EQ(pDoc->GetLineCount(), 2);
}

TEST(console_doc, clearing_deletes_every_line) {
    auto pDoc = NewDocument();
    Append(*pDoc, 1, 3);
    pDoc->ClearLines();
    EXPECT_EQ(pDoc->GetLineCount(), 0);
    EXPECT_TRUE(pDoc->IsAtEnd());
    pDoc->AppendLine("after");
    EXPECT_EQ(Chain(*pDoc), std::vector<std::string>{"after"});
}

TEST(console_line, a_line_keeps_its_text_when_set_from_itself) {
    CConsoleLine line("text");
    // SetText must cope with a source that lies in the line's own storage.
    line.SetText(line.GetText());
    EXPECT_STREQ(line.GetText(), "text");
    line.SetText("a longer text than before");
    EXPECT_STREQ(line.GetText(), "a longer text than before");
    // The tail of its own text: the storage shrinks under the source.
    line.SetText(line.GetText() + 2);
    EXPECT_STREQ(line.GetText(), "longer text than before");
}

}  // namespace
