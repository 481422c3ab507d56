#pragma once
// A print job that records what is printed, with fixed fake font metrics (every character the same
// width, every text the same height), for tests of the report and the ladder printout.
#include "base/RuntimeError.h"
#include "report/PrintSurface.h"

#include <memory>
#include <string>
#include <vector>

namespace km391::test {

// What a recording job printed; shared, so that it outlives the job that a printer catalog hands out.
struct PrintRecord {
    struct Text {
        double x = 0, y = 0;
        std::string font;
        double points = 0;
        std::string text;
    };
    struct Line {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int color = 0;
        int width = 0;
        bool rect = false;
    };
    struct Page {
        std::vector<Text> texts;
        std::vector<Line> lines;
    };

    // Metrics: height of any text, width of one character, in user units.
    double lineHeight = 200;
    double charWidth = 100;
    // When set, the operation with this number (counting from 1) raises RuntimeError.
    int failAtOperation = 0;

    std::vector<Page> pages;       // every page begun; the last may still be open
    std::vector<std::string> log;  // "scale", "font", "text", "line", "rect", "newPage", "endDoc", "abortDoc"
    bool ended = false;
    bool aborted = false;

    // The texts of one page, in order.
    std::vector<std::string> pageTexts(std::size_t index) const
    {
        std::vector<std::string> out;
        for (const Text& t : pages.at(index).texts)
            out.push_back(t.text);
        return out;
    }
    // Every text of every page, in order.
    std::vector<std::string> allTexts() const
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < pages.size(); ++i)
            for (const std::string& t : pageTexts(i))
                out.push_back(t);
        return out;
    }
};

class RecordingPrintSurface : public PrintSurface {
public:
    explicit RecordingPrintSurface(std::shared_ptr<PrintRecord> record = std::make_shared<PrintRecord>())
        : record(std::move(record))
    {
    }
    std::shared_ptr<PrintRecord> record;
    PrintRecord* operator->() const { return record.get(); }

    void setScale(double left, double top, double right, double bottom) override
    {
        step("scale");
        m_left = left;
        m_top = top;
        m_right = right;
        m_bottom = bottom;
    }
    double scaleHeight() const override { return m_bottom - m_top; }
    double scaleWidth() const override { return m_right - m_left; }
    void setFont(std::string_view name, double points) override
    {
        step("font");
        m_font = name;
        m_points = points;
    }
    double textWidth(std::string_view text) override { return record->charWidth * static_cast<double>(text.size()); }
    double textHeight(std::string_view) override { return record->lineHeight; }
    void setPosition(double x, double y) override
    {
        m_x = x;
        m_y = y;
    }
    void printLine(std::string_view text) override
    {
        step("text");
        page().texts.push_back({m_x, m_y, m_font, m_points, std::string(text)});
        m_y += record->lineHeight;
    }
    void setLineWidth(int pixels) override { m_width = pixels; }
    void drawLine(double x1, double y1, double x2, double y2, int color) override
    {
        step("line");
        page().lines.push_back({x1, y1, x2, y2, color, m_width, false});
    }
    void drawRect(double x1, double y1, double x2, double y2, int color) override
    {
        step("rect");
        page().lines.push_back({x1, y1, x2, y2, color, m_width, true});
    }
    void newPage() override
    {
        step("newPage");
        m_pageOpen = false;
    }
    void endDoc() override
    {
        step("endDoc");
        record->ended = true;
    }
    void abortDoc() noexcept override
    {
        record->log.push_back("abortDoc");
        record->aborted = true;
    }

private:
    void step(const char* what)
    {
        record->log.push_back(what);
        if (record->failAtOperation > 0 && static_cast<int>(record->log.size()) == record->failAtOperation)
            throw RuntimeError(ErrInvalidArgument, "The printer refused.");
    }
    PrintRecord::Page& page()
    {
        if (!m_pageOpen || record->pages.empty()) {
            record->pages.emplace_back();
            m_pageOpen = true;
        }
        return record->pages.back();
    }

    double m_left = 0, m_top = 0, m_right = 1, m_bottom = 1;
    double m_x = 0, m_y = 0;
    std::string m_font;
    double m_points = 0;
    int m_width = 1;
    bool m_pageOpen = false;
};

} // namespace km391::test
