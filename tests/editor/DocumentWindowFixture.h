#pragma once
// A started main window, in a sandbox whose boxes and file dialogs answer from a script. Shared by the document window tests and the file command tests.
#include "base/RuntimeError.h"
#include "base/Version.h"
#include "document/c3318m200.h"
#include "widgets/EntryField.h"
#include "editor/SummaryInfoPage.h"
#include "editor/frm3318m200.h"
#include "platform/Ansi.h"
#include "app/FileCommands.h"
#include "widgets/Globals.h"
#include "app/frmMDI.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace km391::test {

class DocumentWindowFixture : public ::testing::Test {
public:
    static std::vector<std::string> Lines(const std::string& bytes)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        return lines;
    }

protected:
    void SetUp() override
    {
        ResetProgramState();
        mdi = std::make_unique<frmMDI>();
        if (startInSetUp)
            Start();
    }

    void TearDown() override
    {
        mdi.reset();
        ResetProgramState();
    }

    void Start(const QStringList& arguments = {QStringLiteral("ostrane")})
    {
        ASSERT_TRUE(mdi->Startup(arguments));
        ASSERT_TRUE(test::ShowActive(mdi.get()));
    }

    static void ResetProgramState()
    {
        CurrentDocument.reset();
        CurrentDocWindow = nullptr;
        CurrentFilePath.clear();
        CurrentVersionLine = VersionLine;
        UntitledCount = 0;
        LDMonitorRunning = 0;
        PcBaud = "19200";
        PcParity = "E";
        PcDataLen = "7";
    }

    // A path in the sandbox's "files" folder, which exists.
    std::string FilePath(const std::string& name) const
    {
        QDir().mkpath(sandbox.path(QStringLiteral("files")));
        return ToPath(sandbox.path(QStringLiteral("files/") + FromAnsi(name)));
    }
    // A path in a folder of the sandbox (made as needed), both named in any language.
    std::string PathIn(const QString& folder, const QString& name) const
    {
        QDir().mkpath(sandbox.path(folder));
        return ToPath(sandbox.path(folder + QChar('/') + name));
    }

    static std::shared_ptr<c3318m200> FactoryDocument()
    {
        auto document = std::make_shared<c3318m200>();
        document->DefaultAll();
        return document;
    }

    // Writes a file with the given first item; its other items are those of document.
    static void WriteRaw(const std::string& path, const std::string& bytes)
    {
        QFile file(FromPath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    static std::string ReadRaw(const std::string& path)
    {
        QFile file(FromPath(path));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    void ChooseFile(const std::string& path, bool readOnly = false)
    {
        sandbox.dialogs->answers.push_back(FakeFileDialogs::Chosen(path, readOnly));
    }
    void CancelDialog() { sandbox.dialogs->answers.push_back(FakeFileDialogs::Cancelled()); }
    void Answer(MsgResult answer) { sandbox.boxes->answers.push_back(answer); }
    const std::vector<MsgBoxRequest>& Boxes() const { return sandbox.boxes->shown; }
    const std::vector<FakeFileDialogs::Call>& Dialogs() const { return sandbox.dialogs->calls; }

    frm3318m200* Window() const { return CurrentDocWindow; }
    bool WindowOpen() const { return DocumentOpen() && CurrentDocWindow->isVisible(); }
    // A click on the document's tab, through the window.
    void ClickTab(int tab) const
    {
        QTabBar* bar = Window()->sstDocTabs->tabBar();
        test::ClickThroughWindow(bar, bar->tabRect(tab).center());
        test::settle();
    }

    // The menu commands.
    void New() { mdi->mnuFileNew->trigger(); }
    void Open(const std::string& path, bool readOnly = false)
    {
        ChooseFile(path, readOnly);
        mdi->mnuFileOpen->trigger();
    }
    void Close() { mdi->mnuFileClose->trigger(); }
    void Save() { mdi->mnuFileSave->trigger(); }
    void SaveAs(const std::string& path)
    {
        ChooseFile(path);
        mdi->mnuFileSaveAs->trigger();
    }

    // A new document saved at path, so it has a file equal to it.
    void NewSavedDocument(const std::string& path)
    {
        New();
        SaveAs(path);
        ASSERT_EQ(CurrentFilePath, path);
    }

    // A line edit on a page whose value reaches the document when the user leaves it, and as typed when a
    // command commits it while the user is in it.
    QLineEdit* AddApplicationField(QWidget* page)
    {
        auto* field = new QLineEdit(page);
        field->setObjectName(QStringLiteral("testApplication"));
        const auto store = [field] {
            if (CurrentDocument)
                CurrentDocument->Application = ToAnsi(field->text());
        };
        QObject::connect(field, &QLineEdit::editingFinished, field, store);
        EntryField::StoresAsTyped(field, store);
        field->show();
        return field;
    }

    // Puts the focus into field and types text as the user would.
    static void TypeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    bool startInSetUp = true;
    PlatformSandbox sandbox{PlatformSandbox::Store::Memory};
    std::unique_ptr<frmMDI> mdi;
};

} // namespace km391::test
