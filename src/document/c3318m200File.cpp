// The configuration file: one walk over the items in file order serves the writer, the reader and the
// change check.
#include "base/Strings.h"
#include "document/c3318m200.h"

#include "base/RuntimeError.h"
#include "base/Zintar.h"
#include "document/ConfigFile.h"

#include <deque>
#include <vector>

namespace km391 {

namespace {

constexpr char QuoteStandIn = '\x11';

// The text as the file holds it: a double quote becomes the character of code 17.
bool NeedsEncoding(const std::string& text)
{
    return text.find('"') != std::string::npos;
}

std::string Encoded(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c == '"')
            c = QuoteStandIn;
    return out;
}

std::string Widened(std::string record)
{
    if (record.size() == 44)
        return record.substr(0, 2) + "3030" + record.substr(2);
    return record;
}

void ConvertItem(std::string& item, FileItemFix fix)
{
    switch (fix) {
    case FileItemFix::None: break;
    case FileItemFix::FToC: item = ReplaceChar(item, 'F', "C"); break;
    case FileItemFix::EightDigits: {
        const std::string digits = DigitsOnly(item);
        if (digits.size() > 8)
            throw RuntimeError(ErrInvalidArgument);
        item = std::string(8 - digits.size(), '0') + digits;
        break;
    }
    case FileItemFix::MessageRecord: item = Widened(std::move(item)); break;
    case FileItemFix::PasswordRecord: {
        const std::string record = Widened(std::move(item));
        item = record.substr(0, 6);
        const std::size_t end = record.size() < 48 ? record.size() : 48;
        for (std::size_t i = 6; i < end; i += 2) {
            const std::string pair = record.substr(i, i + 1 < end ? 2 : 1);
            item += pair == "00" ? std::string("20") : pair;
        }
        break;
    }
    case FileItemFix::ClockTime:
        if (item.find_first_of("AP") != std::string::npos)
            item = "0000";
        break;
    case FileItemFix::OldInputAction:
        for (std::size_t i = 0; i < item.size() && i < 13; ++i) {
            char& c = item[i];
            if (i == 0)
                c = c == '1' ? 'I' : c;
            else if (i <= 3)
                c = c == '0' ? 'R' : c == '1' ? 'I' : c == '2' ? 'B' : c;
            else
                c = c == '0' ? 'U' : c == '1' ? 'L' : c;
        }
        break;
    case FileItemFix::OldKeyAction:
        for (std::size_t i = 0; i < item.size() && i < 13; ++i) {
            char& c = item[i];
            if (i == 0)
                c = c == '1' ? 'I' : c;
            else if (i <= 3)
                c = c == '0' ? 'R' : c;
            else
                c = c == '0' ? 'U' : c == '1' ? 'L' : c;
        }
        break;
    case FileItemFix::BitMessage:
        for (char& c : item)
            if (c == QuoteStandIn)
                c = '"';
        break;
    }
}

// Appends each item in file form.
class Writer {
public:
    explicit Writer(std::string& out) : m_out(out) {}
    void Text(const std::string& text, FileItemFix, FileTextRoom = FileTextRoom::Other)
    {
        m_out += '"';
        if (NeedsEncoding(text))
            m_out += Encoded(text);
        else
            m_out += text;
        m_out += '"';
        m_out += CrLf;
    }
    void Byte(std::uint8_t value)
    {
        m_out += std::to_string(value);
        m_out += CrLf;
    }

private:
    std::string& m_out;
};

// Takes each item from the file, converting older forms, and keeps it aside in walk order; nothing
// of the document changes while the file is read.
class Reader {
public:
    Reader(ConfigFileReader& file, FileLayout layout) : m_file(file), m_layout(layout) {}
    void Text(const std::string&, FileItemFix fix, FileTextRoom room = FileTextRoom::Other)
    {
        // No room counts fewer characters than the item has bytes: a longer item is refused uncopied.
        std::string item = m_file.ReadItem(FileTextMaxLength(room));
        if (FileTextLength(item, room) > FileTextMaxLength(room))
            throw RuntimeError(ErrOverflow);
        // Only an item without quotes (a hand-edited file) can hold a double quote. It is kept as the
        // writer files it, so that what is read writes back and reads again the same.
        if (NeedsEncoding(item))
            item = Encoded(item);
        if ((fix == FileItemFix::OldInputAction || fix == FileItemFix::OldKeyAction) && m_layout != FileLayout::V100)
            fix = FileItemFix::None;
        ConvertItem(item, fix);
        texts.push_back(std::move(item));
    }
    void Byte(std::uint8_t) { bytes.push_back(m_file.ReadByteItem()); }

    std::deque<std::string> texts; // grows in small blocks, no large fresh allocation per read
    std::vector<std::uint8_t> bytes;

private:
    ConfigFileReader& m_file;
    FileLayout m_layout;
};

// Stores the items a Reader kept, walking the same order.
class Storer {
public:
    explicit Storer(Reader& read) : m_read(read) {}
    void Text(std::string& text, FileItemFix, FileTextRoom = FileTextRoom::Other)
    {
        text = std::move(m_read.texts[m_text++]);
    }
    void Byte(std::uint8_t& value) { value = m_read.bytes[m_byte++]; }

private:
    Reader& m_read;
    std::size_t m_text = 0;
    std::size_t m_byte = 0;
};

// Compares each item of the file, as stored, with the document's value as the writer files it.
class Comparer {
public:
    explicit Comparer(ConfigFileReader& file) : m_file(file) {}
    void Text(const std::string& text, FileItemFix, FileTextRoom = FileTextRoom::Other)
    {
        const std::string item = m_file.ReadItem();
        if (m_differs)
            return;
        if (NeedsEncoding(text) ? item != Encoded(text) : item != text)
            m_differs = true;
    }
    void Byte(std::uint8_t value)
    {
        const std::string item = m_file.ReadItem();
        if (m_differs)
            return;
        // An item that is no byte can equal no member.
        try {
            if (c3318m200::ToByte(item) != value)
                m_differs = true;
        } catch (const RuntimeError&) {
            m_differs = true;
        }
    }
    bool differs() const { return m_differs; }

private:
    ConfigFileReader& m_file;
    bool m_differs = false;
};

} // namespace

std::size_t FileTextLength(std::string_view item, FileTextRoom room)
{
    if (room != FileTextRoom::Comments)
        return item.size();
    std::size_t length = 0;
    for (std::size_t i = 0; i < item.size(); ++i) {
        const char c = item[i];
        if (c == '\r' && i + 1 < item.size() && item[i + 1] == '\n')
            ++i;
        length += c == '\r' || c == '\n' ? 2 : 1;
    }
    return length;
}

std::size_t FileTextMaxLength(FileTextRoom room)
{
    return room == FileTextRoom::Comments ? CommentsItemMaxLength : TextItemMaxLength;
}

FileLayout FileLayoutOf(std::string_view DataFileVersion)
{
    if (DataFileVersion == "1.00")
        return FileLayout::V100;
    if (DataFileVersion == "1.10")
        return FileLayout::V110;
    return FileLayout::Current;
}

template <class Self, class Visitor>
void c3318m200::WalkFileItems(Self& d, Visitor& v, FileLayout layout)
{
    using F = FileItemFix;
    const bool current = layout == FileLayout::Current;
    const bool v100 = layout == FileLayout::V100;

    v.Text(d.Model, F::None);
    v.Text(d.Application, F::None);
    v.Text(d.By, F::None);
    v.Text(d.For_, F::None);
    v.Text(d.MakeDate, F::None);
    if (!v100)
        v.Text(d.AppComments, F::None, FileTextRoom::Comments);
    v.Byte(d.CountInputMode);
    v.Byte(d.CntResolution);
    v.Byte(d.CntResetInput);
    v.Byte(d.CountDP);
    v.Text(d.CountScale, F::None);
    v.Byte(d.AutoRecycle);
    v.Text(d.PresetMax, F::None);
    v.Byte(d.FinalPreset);
    v.Byte(d.PresetAfterReset);
    for (auto& action : d.m_MainPresetAction)
        v.Text(action, F::None);
    v.Byte(d.TotalMode);
    v.Byte(d.TotalPresetEnab);
    v.Text(d.TotalPresetAction, F::FToC);
    v.Byte(d.BatchMode);
    v.Byte(d.BatchPresetEnab);
    v.Text(d.BatchPresetAction, F::None);
    v.Byte(d.RateMode);
    v.Byte(d.RatePresetEnab);
    v.Byte(d.RateDP);
    v.Text(d.RateScale, F::None);
    v.Text(d.RateUpdate, F::None);
    v.Text(d.RateZero, F::None);
    v.Text(d.RLPresetAction, F::FToC);
    v.Text(d.RHPresetAction, F::FToC);
    for (std::size_t k = 0; k < d.m_OutputEnab.size(); ++k) {
        v.Byte(d.m_OutputEnab[k]);
        v.Text(d.m_OutputTime[k], F::None);
    }
    for (std::size_t k = 0; k < d.m_AOMode.size(); ++k) {
        v.Byte(d.m_AOMode[k]);
        v.Text(d.m_AOTimeout[k], F::None);
        v.Text(d.m_AOOnValue[k], F::None);
        v.Text(d.m_AOOffValue[k], F::None);
        v.Text(d.m_AOPWValue[k], F::None);
        v.Text(d.m_AORampUp[k], F::None);
        v.Text(d.m_AORampDown[k], F::None);
        v.Text(d.m_AOOffset[k], F::EightDigits);
        v.Text(d.m_AOFullScale[k], F::EightDigits);
    }
    for (auto& action : d.m_InputAction)
        v.Text(action, F::OldInputAction);
    v.Text(d.ResetKeyAction, F::OldKeyAction);
    v.Text(d.RunKeyAction, F::OldKeyAction);
    v.Byte(d.PgmKeyEnab);
    v.Text(d.Password, F::None);
    v.Byte(d.ViewKeyScroll);
    v.Byte(d.PowerUp);
    v.Byte(d.RetainLLCnt);
    v.Byte(d.RetainLLTimer);
    v.Byte(d.RetainLLMemory);
    v.Byte(d.RetainLLDisplay);
    if (current) {
        v.Byte(d.RS232Baud);
        v.Byte(d.RS232Parity);
        v.Byte(d.RS232Handshake);
        v.Byte(d.RS232TermChar);
        v.Byte(d.RS485Baud);
        v.Byte(d.RS485Parity);
        v.Text(d.RS485RTUAddr, F::None);
        v.Byte(d.RS485RTUWrite);
    }
    v.Byte(d.DispFormat);
    v.Text(d.BitOnMsg, F::BitMessage);
    v.Text(d.BitOffMsg, F::BitMessage);
    for (auto& record : d.m_RunMessage)
        v.Text(record, F::MessageRecord);
    v.Text(d.PasswordMsg, F::PasswordRecord);
    for (std::size_t s = 0; s < 10; ++s) {
        v.Text(d.m_Preset1[s], F::None);
        v.Text(d.m_Preset2[s], F::None);
        v.Text(d.m_Preset3[s], F::None);
        v.Text(d.m_Preset4[s], F::None);
        v.Text(d.m_Preset5[s], F::None);
        v.Text(d.m_Prewarn[s], F::None);
        v.Text(d.m_BatchPreset[s], F::None);
        v.Text(d.m_TotalPreset[s], F::None);
        v.Text(d.m_MainCntOffset[s], F::None);
        v.Text(d.m_TotalOffset[s], F::None);
        v.Text(d.m_RHPreset[s], F::None);
        v.Text(d.m_RLPreset[s], F::None);
    }
    v.Byte(d.ParaSetsMaxUsed);
    v.Byte(d.PresetOnPSChange);
    for (auto& source : d.m_ParaSetSel)
        v.Byte(source);
    // Ladder cells: rung, then column, then field; storage runs column, rung, field.
    for (std::size_t r = 0; r < LadderRungs; ++r)
        for (std::size_t c = 0; c < LadderColumns; ++c)
            for (std::size_t f = 0; f < CellAttributes; ++f)
                v.Text(d.m_Elements[(c * LadderRungs + r) * CellAttributes + f], F::None);
    for (auto& field : d.m_LD_Comparator)
        v.Text(field, F::None);
    for (auto& preset : d.m_LD_Counter)
        v.Text(preset, F::None);
    for (auto& record : d.m_LD_Display)
        v.Text(record, F::MessageRecord);
    for (std::size_t i = 0; i < d.m_LD_RTC.size(); ++i)
        v.Text(d.m_LD_RTC[i], (i % 5 == 1 || i % 5 == 3) ? F::ClockTime : F::None);
    for (auto& field : d.m_LD_Timer)
        v.Text(field, F::None);
    // Names from index 1 upward; entry 0 is never filed.
    auto names = [&](auto& property, std::size_t last) {
        for (std::size_t y = 1; y <= last; ++y)
            v.Text(property[y], F::None);
    };
    names(d.m_LDName_A, 8);
    names(d.m_LDName_B, 11);
    names(d.m_LDName_C, 8);
    names(d.m_LDName_D, 16);
    names(d.m_LDName_H, v100 ? 7 : 8);
    names(d.m_LDName_I, 18);
    names(d.m_LDName_K, 9);
    names(d.m_LDName_L, 9);
    names(d.m_LDName_M, 16);
    if (!v100) {
        names(d.m_LDName_N, 16);
        names(d.m_LDName_P, 10);
    }
    names(d.m_LDName_R, 8);
    names(d.m_LDName_S, 8);
    names(d.m_LDName_T, 8);
    names(d.m_LDName_U, 9);
    names(d.m_LDName_X, 4);
}

std::string c3318m200::FileText(std::string_view versionLine) const
{
    std::string out;
    out.reserve(128 * 1024);
    Writer writer(out);
    writer.Text(std::string(versionLine), FileItemFix::None);
    WalkFileItems(*this, writer, FileLayout::Current);
    return out;
}

void c3318m200::WriteFile(const std::string& FileNameToSave, std::string_view versionLine) const
{
    ReplaceFileContents(FileNameToSave, FileText(versionLine));
}

void c3318m200::ReadFile(ConfigFileReader& file, std::string_view DataFileVersion)
{
    // Every item is read and checked before the first is stored, so a failure part-way leaves this
    // document as it was.
    const FileLayout layout = FileLayoutOf(DataFileVersion);
    Reader reader(file, layout);
    WalkFileItems(static_cast<const c3318m200&>(*this), reader, layout);
    Storer storer(reader);
    WalkFileItems(*this, storer, layout);
}

bool c3318m200::CheckFile(const std::string& path) const
{
    ConfigFileReader file = ConfigFileReader::Open(path);
    return CheckFile(file);
}

bool c3318m200::CheckFile(ConfigFileReader& file) const
{
    const std::string first = file.ReadItem();
    if (first.find("_v") == std::string::npos)
        return true; // a "1.00" file
    if (first.substr(first.find('v')) == "v1.10")
        return true;
    Comparer comparer(file);
    WalkFileItems(*this, comparer, FileLayout::Current);
    return comparer.differs();
}

} // namespace km391
