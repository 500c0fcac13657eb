#include "common/platform/associations.h"
#include "common/text/strings.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

namespace varnel::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The real Associator, judged by the desktop's own tools.
class AssociatorTest : public testing::Test {
protected:
    AssociatorTest() {
        MakeProgramFolder(folder_);
        fs::copy(SourceFolder() / "examples/acid-lake.inp", input_);
        WriteFile(output_, "VARNEL output file\r\nDo NOT manually edit this file\r\n");
    }

    static void MakeProgramFolder(const Path& folder) {
        // Stands in for the main program: notes its arguments, one a line.
        WriteFile(folder / "VARNEL2",
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$HOME/new\"; mv \"$HOME/new\" \"$HOME/got\"\n");
        fs::permissions(folder / "VARNEL2", fs::perms::owner_all);
        for (const char* icon : {"input-file.svg", "output-file.svg"})
            fs::copy(BuiltProgramFolder() / icon, folder);
    }

    /// The arguments with which the stand-in was started last.
    std::string Started() const {
        const Path got = user_.Home() / "got";
        if (!Eventually([&] { return FileExists(got); }))
            return "(not started)";
        std::string arguments = ReadFile(got);
        fs::remove(got);
        return arguments;
    }

    static ProgramRun Run(const Path& folder, const std::string& action) {
        return RunProgram(BuiltProgramFolder() / "Associator",
                          {folder.string() + "/", "VARNEL2", "input-file.svg", "output-file.svg", action});
    }

    static std::string Query(const std::string& what, const std::string& subject) {
        return std::string(Trim(RunProgram("xdg-mime", {"query", what, subject}).Output, "\n"));
    }

    std::vector<std::string> OwnFiles() const {
        std::vector<std::string> names;
        if (!fs::exists(user_.Home() / "share"))
            return names;
        for (const auto& entry : fs::recursive_directory_iterator(user_.Home() / "share"))
            if (Contains(entry.path().filename().native(), "varnel"))
                names.push_back(entry.path().filename());
        return names;
    }

    ScratchUser user_;
    ScopedVariable noDisplay_{"DISPLAY", std::nullopt};
    ScopedVariable desktop_{"XDG_CURRENT_DESKTOP", "GNOME"}; // else xdg-mime ignores the MIME database
    Path folder_ = user_.Home() / R"(my "$suite" `id` a\b)";
    Path input_ = user_.Home() / "lake water.inp";
    Path output_ = user_.Home() / "lake water.rsq2";
    Path entries_ = user_.Home() / "share/applications";
    Path list_ = user_.Home() / "config/mimeapps.list";
};

TEST_F(AssociatorTest, EveryVerbStartsTheProgramWithTheFileAsOneArgument) {
    const Path plain = user_.Home() / "varnel";
    for (const Path& folder : {folder_, plain, user_.Home() / R"(100% 'sure' a=b #1 ~x\%%y)"}) {
        SCOPED_TRACE(folder);
        if (!fs::exists(folder))
            MakeProgramFolder(folder);
        EXPECT_EQ(Run(folder, " /reg ").Output, "");

        for (const auto& [verb, file, prefix] : {std::tuple{"open", input_, ""},
                                                 {"open", output_, ""},
                                                 {"run", input_, "/RUN:"},
                                                 {"print", output_, "/PRINT:"}}) {
            const Path entry = entries_ / ("varnel-atlas-" + std::string(verb) + ".desktop");
            EXPECT_EQ(RunProgram("desktop-file-validate", {entry}).Output, "");
            EXPECT_THAT(RunProgram("gio", {"mime", Query("filetype", file)}).Output, HasSubstr(entry.filename()));
            ASSERT_EQ(RunProgram("gio", {"launch", entry, file}).ExitCode, 0);
            EXPECT_EQ(Started(), prefix + file.string() + "\n");
        }
        // What a double click does, on any desktop whose xdg-open hands the file to GLib.
        EXPECT_EQ(Query("default", "application/x-varnel-output"), "varnel-atlas-open.desktop");
        ASSERT_EQ(RunProgram("xdg-open", {output_}).ExitCode, 0);
        EXPECT_EQ(Started(), output_.string() + "\n");
        EXPECT_EQ(DefaultOpenProgram(DocumentType::Input), folder / "VARNEL2");
        if (folder == plain) {
            // Without a known desktop, xdg-open reads Exec itself and takes its first word for the program. It asks
            // the file type of `mimetype`, which xdg-utils recommends; this one asks GLib.
            WriteFile(user_.Home() / "bin/mimetype",
                      "#!/bin/sh\nfor file; do :; done\n"
                      "gio info -a standard::content-type \"$file\" | sed -n 's/^ *standard::content-type: //p'\n");
            fs::permissions(user_.Home() / "bin/mimetype", fs::perms::owner_all);
            const ScopedVariable path("PATH", (user_.Home() / "bin").string() + ":" + std::getenv("PATH"));
            const ScopedVariable noDesktop("XDG_CURRENT_DESKTOP", std::nullopt);
            const ScopedVariable display("DISPLAY", ":none"); // else it does not even try
            ASSERT_EQ(RunProgram("xdg-open", {output_}).ExitCode, 0);
            EXPECT_EQ(Started(), output_.string() + "\n");
        }
    }
}

TEST_F(AssociatorTest, AnEntryThatTheDesktopRefusesCountsForNothingButIsStillRemoved) {
    const Path folder = user_.Home() / "Prog%y";
    fs::rename(folder_, folder);
    Run(folder, "/REG");
    // As earlier versions wrote them. GLib reads the program from Exec before it turns "%%" into "%".
    for (const auto& [verb, argument] : {std::pair{"open", "%f"}, {"run", "/RUN:%f"}, {"print", "/PRINT:%f"}}) {
        const Path entry = entries_ / ("varnel-atlas-" + std::string(verb) + ".desktop");
        std::string text = ReadFile(entry);
        const std::size_t exec = text.find("\nExec=") + 1;
        text.replace(exec, text.find('\n', exec) - exec,
                     "Exec=\"" + (user_.Home() / "Prog%%y/VARNEL2").string() + "\" " + argument);
        WriteFile(entry, text);
    }
    EXPECT_NE(RunProgram("gio", {"launch", entries_ / "varnel-atlas-open.desktop", input_}).ExitCode, 0);
    EXPECT_EQ(DefaultOpenProgram(DocumentType::Input), "");

    // Where GLib's tool fails, the xdg tools are asked. They name such an entry all the same; it still has to load.
    WriteFile(user_.Home() / "bin/gio", "#!/bin/sh\nexit 1\n");
    fs::permissions(user_.Home() / "bin/gio", fs::perms::owner_all);
    const ScopedVariable path("PATH", (user_.Home() / "bin").string() + ":" + std::getenv("PATH"));
    EXPECT_EQ(Query("default", "application/x-varnel-input"), "varnel-atlas-open.desktop");
    EXPECT_EQ(DefaultOpenProgram(DocumentType::Input), "");

    Run(folder, "/UNREG");
    EXPECT_THAT(OwnFiles(), IsEmpty());
    Run(folder, "/REG");
    EXPECT_EQ(DefaultOpenProgram(DocumentType::Input), folder / "VARNEL2");
}

TEST_F(AssociatorTest, RefusesAFolderWhoseNameIsNotUtf8AndCountsNoEntryThatHoldsIt) {
    const Path folder = user_.Home() / "suite \xFF folder";
    fs::rename(folder_, folder);
    const ProgramRun refused = Run(folder, "/REG");
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_THAT(refused.Output, HasSubstr("folder \"" + (user_.Home() / "suite \\xFF folder").string() +
                                          "\": the folder's name is not valid UTF-8"));
    EXPECT_THAT(OwnFiles(), IsEmpty());
    EXPECT_FALSE(FileExists(list_));

    // Entries that name the folder all the same, as earlier versions wrote them: GLib takes them for defaults but
    // finds no Exec line in them.
    const Path plain = user_.Home() / "suite + folder";
    MakeProgramFolder(plain);
    ASSERT_EQ(Run(plain, "/REG").ExitCode, 0);
    for (const char* verb : {"open", "run", "print"}) {
        const Path entry = entries_ / ("varnel-atlas-" + std::string(verb) + ".desktop");
        WriteFile(entry, ReplaceAll(ReadFile(entry), plain.native(), folder.native()));
    }
    const Path entry = entries_ / "varnel-atlas-open.desktop";
    EXPECT_NE(RunProgram("desktop-file-validate", {entry}).ExitCode, 0);
    EXPECT_THAT(RunProgram("gio", {"mime", "application/x-varnel-input"}).Output, HasSubstr(entry.filename()));
    EXPECT_THAT(RunProgram("gio", {"launch", entry, input_}).Output, HasSubstr("Exec"));
    for (const DocumentType type : {DocumentType::Input, DocumentType::Output})
        EXPECT_EQ(DefaultOpenProgram(type), "");

    // They are still ours to remove.
    EXPECT_EQ(Run(folder, "/UNREG").ExitCode, 0);
    EXPECT_THAT(OwnFiles(), IsEmpty());
}

TEST_F(AssociatorTest, ClaimsOurDocumentsButNotTheInputFilesOfOtherPrograms) {
    const Path folder = user_.Home() / "my suite";
    fs::rename(folder_, folder);
    WriteFile(user_.Home() / "bridge.inp", "*HEADING\nload case 1\n");
    Run(folder, "/REG");

    EXPECT_EQ(Query("filetype", input_), "application/x-varnel-input");
    EXPECT_EQ(Query("filetype", output_), "application/x-varnel-output");
    EXPECT_THAT(Query("filetype", user_.Home() / "bridge.inp"), testing::StartsWith("text/"));
    EXPECT_EQ(Query("default", "application/x-varnel-input"), "varnel-atlas-open.desktop");
    const Path icons = user_.Home() / "share/icons/hicolor/scalable/mimetypes";
    EXPECT_NE(ReadFile(icons / "application-x-varnel-input.svg"), ReadFile(icons / "application-x-varnel-output.svg"));

    EXPECT_EQ(DefaultOpenProgram(DocumentType::Output), folder / "VARNEL2");
    fs::rename(folder, user_.Home() / "moved");
    EXPECT_EQ(DefaultOpenProgram(DocumentType::Output), "");
}

TEST_F(AssociatorTest, RemovingRestoresTheChoicesOfOtherPrograms) {
    const std::string others = "# mine\n[Default Applications]\nimage/png=viewer.desktop\n"
                               "application/x-varnel-input=editor.desktop;\n";
    WriteFile(list_, others);
    WriteFile(entries_ / "editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=cat %f\n");
    Run(folder_, "/REG");
    Run(folder_, "/REG");
    EXPECT_THAT(ReadFile(list_), HasSubstr("input=varnel-atlas-open.desktop;editor.desktop;\n"));
    EXPECT_EQ(DefaultOpenProgram(DocumentType::Input), folder_ / "VARNEL2");

    EXPECT_EQ(Run(folder_, "/UNREG").Output, "");
    EXPECT_EQ(ReadFile(list_), others);
    EXPECT_THAT(OwnFiles(), IsEmpty());
    EXPECT_THAT(Query("filetype", input_), Not(HasSubstr("varnel")));
    EXPECT_EQ(DefaultOpenProgram(DocumentType::Input).filename(), "cat");
    EXPECT_EQ(DefaultOpenProgram(DocumentType::Output), "");
}

TEST_F(AssociatorTest, LeavesWhatAnotherCopyOrTheUserWrote) {
    Run(folder_, "/REG");
    const std::string list = ReadFile(list_);
    const std::vector<std::string> files = OwnFiles();
    Run(BuiltProgramFolder(), "/UNREG");
    EXPECT_THAT(Run(folder_, "/REMOVE").Output, HasSubstr("Usage"));
    EXPECT_THAT(RunProgram(BuiltProgramFolder() / "Associator", {"/UNREG"}).Output, HasSubstr("Usage"));
    EXPECT_EQ(ReadFile(list_), list);
    EXPECT_THAT(OwnFiles(), testing::UnorderedElementsAreArray(files));

    const Path changed = entries_ / "varnel-atlas-print.desktop";
    WriteFile(changed, ReadFile(changed) + "Terminal=true\n");
    Run(folder_, "/UNREG");
    EXPECT_EQ(ReadFile(list_), "[Added Associations]\napplication/x-varnel-output=varnel-atlas-print.desktop;\n");
    EXPECT_TRUE(FileExists(changed));
    EXPECT_EQ(Query("filetype", output_), "application/x-varnel-output");
}

} // namespace
} // namespace varnel::test
