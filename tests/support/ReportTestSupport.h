#pragma once
// A configuration that uses everything the report prints: every message on a display line with seven
// variables and on every screen, every element name, long comments. For the report's tests and
// benchmarks.
#include "document/LadderCells.h"
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"
#include "report/Report.h"

#include <string>
#include <vector>

namespace km391::test {

using ReportSection = std::vector<std::string>;

// The lines one section appends.
inline ReportSection SectionLines(const c3318m200& doc, void (*append)(ReportLines&, const c3318m200&))
{
    ReportLines out;
    append(out, doc);
    return out.take();
}

// cell written times times.
inline std::string RepeatText(const std::string& cell, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += cell;
    return out;
}

inline void SetElementName(c3318m200& doc, char letter, int n, const std::string& name)
{
    switch (letter) {
    case 'A': doc.SetLDName_A(n, name); break;
    case 'B': doc.SetLDName_B(n, name); break;
    case 'C': doc.SetLDName_C(n, name); break;
    case 'D': doc.SetLDName_D(n, name); break;
    case 'H': doc.SetLDName_H(n, name); break;
    case 'I': doc.SetLDName_I(n, name); break;
    case 'K': doc.SetLDName_K(n, name); break;
    case 'L': doc.SetLDName_L(n, name); break;
    case 'M': doc.SetLDName_M(n, name); break;
    case 'N': doc.SetLDName_N(n, name); break;
    case 'P': doc.SetLDName_P(n, name); break;
    case 'R': doc.SetLDName_R(n, name); break;
    case 'S': doc.SetLDName_S(n, name); break;
    case 'T': doc.SetLDName_T(n, name); break;
    case 'U': doc.SetLDName_U(n, name); break;
    case 'X': doc.SetLDName_X(n, name); break;
    default: break;
    }
}

// Every message on a line with seven variables, every element name, long comments, all screens rows.
inline c3318m200 FullyUsedDocument(std::vector<ScreenTableRow>& screens)
{
    c3318m200 doc;
    doc.DefaultAll();
    const VarCatalogueEntry* bit = nullptr;
    for (const VarCatalogueEntry& v : VarCatalogue())
        if (v.bit) {
            bit = &v;
            break;
        }
    std::string seven;
    for (int i = 0; i < 7; ++i)
        seven += HexToText(bit->descriptor());
    const std::string onLine1 = TextToHex("1FF" + seven);
    for (int n = 1; n <= 24; ++n) {
        doc.SetRunMessage(n, onLine1);
        screens.push_back({"Run", n, "", 1, {true, true, true, true, true, true, true, true}});
    }
    for (int n = 1; n <= 16; ++n) {
        doc.SetLD_Display(n, 1, onLine1);
        screens.push_back({"LD", n, "", 1, {true, true, true, true, true, true, true, true}});
    }
    doc.PasswordMsg = TextToHex("000" + seven);
    for (const ElementLetter& letter : ElementLetters)
        for (int n = 1; n <= letter.nameCount; ++n)
            SetElementName(doc, letter.letter, n, std::string(16, 'N'));
    doc.AppComments.clear();
    for (int i = 0; i < 40; ++i)
        doc.AppComments += std::string(100, 'c') + "\r\n";
    return doc;
}

// FullyUsedDocument with all 100 rungs used as well (a contact, a wire and a coil each): the largest
// report and ladder printout, a PDF of about 64 KB.
inline c3318m200 FullyPrintedDocument(std::vector<ScreenTableRow>& screens)
{
    c3318m200 doc = FullyUsedDocument(screens);
    for (int rung = 1; rung <= LadderRungs; ++rung) {
        SetCell(doc, 1, rung, {"I", "1", "25", "45", "61", "Contact NO", "Input", "", "WireLR"});
        SetCell(doc, 2, rung, {"-", "-", "25", "25", "25", "WireLR", "", "", "WireLR"});
        SetCell(doc, 7, rung, {"K", "1", "34", "46", "61", "Coil NO", "Output", "", "Mod: Normal"});
    }
    return doc;
}

} // namespace km391::test
