/*
 * Looks up the shared ladder tables, answers questions about cells and rungs, and rewrites rungs
 * in place. It keeps no state of its own: cell contents are read from the document through
 * Elements and written back through SetElements. The cell predicates compare the code fields, the
 * rung predicates combine such tests across the columns, and the finders walk the rungs with
 * RungUsed. The whole-rung operations check their rungs before the first write and then go cell by
 * cell.
 */
#include "document/LadderCells.h"

#include "base/RuntimeError.h"
#include "base/Strings.h"

namespace km391 {

std::string_view CanonicalSymbol(std::string_view symbol)
{
    if (symbol == "ContactNO")
        return SymContactNO;
    if (symbol == "ContactNC")
        return SymContactNC;
    if (symbol == "CoilNO")
        return SymCoilNO;
    if (symbol == "WireH")
        return SymWireLR;
    // The view handed back here is the caller's own text, so it lives only as long as that text;
    // the branches above return constants.
    return symbol;
}

const ElementLetter* FindElementLetter(std::string_view letter)
{
    // Also keeps letter[0] from being read on an empty text; "C1" finds nothing.
    if (letter.size() != 1)
        return nullptr;
    const char upper = AsciiUpper(letter[0]);
    for (const ElementLetter& entry : ElementLetters)
        if (entry.letter == upper)
            return &entry;
    return nullptr;
}

const ElementLetter* FindElementLetterByDigit(char digit)
{
    // The digit is not the letter: 'b' finds the Timer entry, whose low digit is 'B', while the
    // entry of letter B has low digit '1'.
    const char upper = AsciiUpper(digit);
    for (const ElementLetter& entry : ElementLetters)
        if (entry.lowDigit == upper)
            return &entry;
    return nullptr;
}

const WireCodeEntry* FindWireCode(std::string_view code)
{
    for (const WireCodeEntry& entry : WireCodes)
        if (EqualsNoCase(code, entry.code))
            return &entry;
    return nullptr;
}

// Expects the element letter, not its code: "42" would come out as Ordinary, and so does an empty
// text.
CoilGroup CoilGroupOf(std::string_view letter)
{
    if (EqualsNoCase(letter, "C"))
        return CoilGroup::Counter;
    if (EqualsNoCase(letter, "T"))
        return CoilGroup::Timer;
    return CoilGroup::Ordinary;
}

std::string_view CoilLabelPrefix(CoilGroup group)
{
    return group == CoilGroup::Ordinary ? CoilModPrefix : CoilPinPrefix;
}

const CoilModifier* FindCoilModifier(CoilGroup group, std::string_view code)
{
    // The group has to match as well, because "4A" stands in all three groups: its label is "Pin:
    // Reset" for counters and timers but "Mod: Reset" for ordinary coils.
    for (const CoilModifier& entry : CoilModifiers)
        if (entry.group == group && EqualsNoCase(code, entry.code))
            return &entry;
    return nullptr;
}

bool CodeIs(std::string_view code, std::string_view a)
{
    return EqualsNoCase(code, a);
}

bool CodeIs(std::string_view code, std::string_view a, std::string_view b)
{
    return EqualsNoCase(code, a) || EqualsNoCase(code, b);
}

namespace {

std::string field(const c3318m200& doc, int col, int rung, CellAttr attr)
{
    return doc.Elements(col, rung, attr);
}

bool isNeverUsed(std::string_view code)
{
    return code == CodeNeverUsed; // digits only: no case to ignore
}

void checkRung(int rung)
{
    if (!ValidRung(rung))
        throw RuntimeError(ErrSubscriptOutOfRange);
}

} // namespace

// ---- Cell predicates ----

bool CellUnused(const c3318m200& doc, int col, int rung)
{
    // A blanked cell holds "20" in these fields and is therefore not unused.
    return isNeverUsed(field(doc, col, rung, AttrWireCode)) && isNeverUsed(field(doc, col, rung, AttrLetterCode)) &&
           isNeverUsed(field(doc, col, rung, AttrNumberCode));
}

bool CellElementUnused(const c3318m200& doc, int col, int rung)
{
    return isNeverUsed(field(doc, col, rung, AttrLetterCode)) && isNeverUsed(field(doc, col, rung, AttrNumberCode));
}

bool CellOccupied(const c3318m200& doc, int col, int rung)
{
    // A horizontal wire ("25") counts as occupying the position; CellHasElement is the test that
    // leaves wires out.
    return !CodeIs(field(doc, col, rung, AttrLetterCode), CodeNeverUsed, CodeBlank);
}

bool CellInUse(const c3318m200& doc, int col, int rung)
{
    return CellOccupied(doc, col, rung);
}

bool CellHasElement(const c3318m200& doc, int col, int rung)
{
    const std::string code = field(doc, col, rung, AttrLetterCode);
    return !CodeIs(code, CodeNeverUsed, CodeBlank) && !CodeIs(code, CodeWireLR);
}

bool CellFree(const c3318m200& doc, int col, int rung)
{
    return CodeIs(field(doc, col, rung, AttrLetterCode), CodeNeverUsed, CodeBlank);
}

bool CellHasWireLR(const c3318m200& doc, int col, int rung)
{
    return CodeIs(field(doc, col, rung, AttrLetterCode), CodeWireLR);
}

bool CellHasJunction(const c3318m200& doc, int col, int rung)
{
    // Meant for columns 1-6. In column 7 the same field is the coil's modifier, so a coil with
    // "34" would answer true.
    return !CodeIs(field(doc, col, rung, AttrWireCode), CodeNeverUsed, CodeBlank);
}

bool JunctionUnused(const c3318m200& doc, int col, int rung)
{
    return isNeverUsed(field(doc, col, rung, AttrWireCode));
}

bool JunctionFree(const c3318m200& doc, int col, int rung)
{
    return CodeIs(field(doc, col, rung, AttrWireCode), CodeNeverUsed, CodeBlank);
}

// ---- Rung predicates ----

bool RungHasCoil(const c3318m200& doc, int rung)
{
    return !CodeIs(field(doc, CoilColumn, rung, AttrLetterCode), CodeNeverUsed, CodeBlank);
}

bool RungHasContent(const c3318m200& doc, int rung)
{
    // Stops before column 7, where a modifier code would be taken for a junction; the coil is
    // asked about separately below.
    for (int col = 1; col <= ContactColumns; ++col)
        if (CellInUse(doc, col, rung) || CellHasJunction(doc, col, rung))
            return true;
    return RungHasCoil(doc, rung);
}

bool RungUsed(const c3318m200& doc, int rung)
{
    // A rung filled with blanks still counts as used, since "20" differs from "00". UsedRungCount,
    // LastUsedRung and ElementUsed all follow from this.
    for (int col = 1; col <= LadderColumns; ++col)
        if (!CellUnused(doc, col, rung))
            return true;
    return false;
}

bool RungEmpty(const c3318m200& doc, int rung)
{
    for (int col = 1; col <= LadderColumns; ++col) {
        if (!isNeverUsed(field(doc, col, rung, AttrWireCode)))
            return false;
        // One "00" of the two is enough, so this is not the opposite of RungUsed: a cell with
        // letter code "00" and number code "61" passes here, yet makes RungUsed true.
        if (!isNeverUsed(field(doc, col, rung, AttrLetterCode)) && !isNeverUsed(field(doc, col, rung, AttrNumberCode)))
            return false;
    }
    return true;
}

bool RungBlank(const c3318m200& doc, int rung)
{
    for (int col = 1; col <= LadderColumns; ++col) {
        if (!CodeIs(field(doc, col, rung, AttrWireCode), CodeBlank))
            return false;
        // The same either-field rule as in RungEmpty, but for "20"; a never-used rung fails
        // already at the wire code.
        if (!CodeIs(field(doc, col, rung, AttrLetterCode), CodeBlank) &&
            !CodeIs(field(doc, col, rung, AttrNumberCode), CodeBlank))
            return false;
    }
    return true;
}

// ---- Finders ----

bool ElementUsed(const c3318m200& doc, std::string_view letter, std::string_view number)
{
    // The walk ends at the first rung not in use, so an element below such a gap is not found.
    // Texts are compared, not values: "05" does not match "5".
    for (int rung = 1; rung <= LadderRungs && RungUsed(doc, rung); ++rung)
        for (int col = 1; col <= LadderColumns; ++col)
            if (EqualsNoCase(field(doc, col, rung, AttrLetter), letter) &&
                EqualsNoCase(field(doc, col, rung, AttrNumber), number))
                return true;
    return false;
}

int UsedRungCount(const c3318m200& doc)
{
    int count = 0;
    // The limit is tested first, so rung 101 is never asked for. With rungs 1, 2 and 4 in use the
    // result is 2, where LastUsedRung gives 4.
    while (count < LadderRungs && RungUsed(doc, count + 1))
        ++count;
    return count;
}

int LastUsedRung(const c3318m200& doc)
{
    for (int rung = LadderRungs; rung >= 1; --rung)
        if (RungUsed(doc, rung))
            return rung;
    return 0;
}

// ---- Rung operations ----

void FillRungSpaces(c3318m200& doc, int rung)
{
    checkRung(rung);
    for (int col = 1; col <= LadderColumns; ++col) {
        // The symbol belongs to the element position: it is only blanked with a junction when that
        // position holds nothing, so a contact or wire whose junction was never set keeps its symbol.
        const bool elementHeld = CellOccupied(doc, col, rung);
        if (isNeverUsed(field(doc, col, rung, AttrWireCode))) {
            doc.SetElements(col, rung, AttrWireCode, CodeBlank);
            if (!elementHeld)
                doc.SetElements(col, rung, AttrSymbol, SymWireSpace);
            doc.SetElements(col, rung, AttrWireName, SymWireSpace);
        }
        // Letter and number are filled independently: with letter code "42" and number code "00",
        // only the number becomes "20" and "-".
        if (isNeverUsed(field(doc, col, rung, AttrLetterCode))) {
            doc.SetElements(col, rung, AttrLetterCode, CodeBlank);
            doc.SetElements(col, rung, AttrLetter, "-");
        }
        if (isNeverUsed(field(doc, col, rung, AttrNumberCode))) {
            doc.SetElements(col, rung, AttrNumberCode, CodeBlank);
            doc.SetElements(col, rung, AttrNumber, "-");
        }
    }
}

void SetCell(c3318m200& doc, int col, int rung, const CellFields& fields)
{
    // Both indexes are checked before the first write, so a refused call cannot leave a cell half
    // written.
    if (col < 1 || col > LadderColumns)
        throw RuntimeError(ErrSubscriptOutOfRange);
    checkRung(rung);
    // Fields count from 1 and the array from 0: field 9 comes from fields[8].
    for (int attr = 1; attr <= CellAttrCount; ++attr)
        doc.SetElements(col, rung, attr, fields[static_cast<std::size_t>(attr - 1)]);
}

void BlankRung(c3318m200& doc, int rung)
{
    checkRung(rung);
    // The rung stays in use for RungUsed, so blanking a rung does not cut the ladder short for the
    // finders.
    for (int col = 1; col <= LadderColumns; ++col)
        SetCell(doc, col, rung, BlankCell);
}

void EraseRung(c3318m200& doc, int rung)
{
    checkRung(rung);
    // The rung is no longer in use afterwards. Erasing rung 3 of a ladder using 1-5 drops
    // UsedRungCount from 5 to 2, while LastUsedRung stays 5.
    for (int col = 1; col <= LadderColumns; ++col)
        SetCell(doc, col, rung, NeverUsedCell);
}

void CopyRung(c3318m200& doc, int fromRung, int toRung)
{
    // Both rungs are checked before the equality test, so copying an invalid rung onto itself is
    // still refused.
    checkRung(fromRung);
    checkRung(toRung);
    if (fromRung == toRung)
        return;
    for (int col = 1; col <= LadderColumns; ++col)
        for (int attr = 1; attr <= CellAttrCount; ++attr)
            doc.SetElements(col, toRung, attr, doc.Elements(col, fromRung, attr));
}

} // namespace km391
