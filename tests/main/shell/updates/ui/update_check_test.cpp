#include "common/platform/setting_keys.h"
#include "main/shell/updates/ui/update_check.h"
#include "tests/support/gui/ink.h"
#include "tests/support/gui/user.h"
#include "tests/support/virtual_display.h"

#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>
#include <gmock/gmock.h>
#include <sodium.h>

#include <map>

namespace varnel::test {
namespace {

namespace fs = std::filesystem;

/// A web server on the loopback interface.
class Server : public QTcpServer {
public:
    Server() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, [this, client] { Answer(*client); });
        });
    }

    std::map<std::string, std::string> Files;
    bool IsSilent = false;
    int Requests = 0;
    std::function<void()> OnRequest = [] {};

private:
    void Answer(QTcpSocket& client) {
        ++Requests;
        OnRequest();
        const auto file = Files.find(client.readAll().split(' ').value(1).toStdString());
        if (IsSilent)
            return;
        const bool found = file != Files.end();
        const std::string body = found ? file->second : "Sorry, not found";
        client.write(QByteArray::fromStdString(
            std::string("HTTP/1.1 ") + (found ? "200 OK" : "404 Not Found") +
            "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
        client.disconnectFromHost();
    }
};

class Signer {
public:
    Signer() {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(public_.data(), secret_.data());
    }

    std::string Key() const {
        return QByteArray(reinterpret_cast<const char*>(public_.data()), std::ssize(public_)).toHex().toStdString();
    }

    std::string Sign(const std::string& content) const {
        std::string signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(content.data()), content.size(), secret_.data());
        return signature;
    }

private:
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_{};
};

class UpdateCheckTest : public testing::Test {
protected:
    UpdateCheckTest() {
        WriteFile(folders_.ProgramFolder / "COMPON.RAW", "CONTENTS: components\r\nVERSION: 10.4\r\n");
        WriteVendorFile(signer_.Key());
        fs::create_directory(temporary_);
        Publish(setup_);
    }

    void WriteVendorFile(const std::string& key) {
        WriteFile(folders_.ProgramFolder / "VENDOR.INI",
                  "[Vendor]\nUpdateLocation=http://127.0.0.1:" + std::to_string(server_.serverPort()) +
                      "/atlas\nSigningKey=" + key + "\n");
    }

    void Publish(const std::string& setup) {
        server_.Files = {{"/atlas/availbl.txt", "COMPON.RAW,10.5\r\n"},
                         {"/atlas/setup.exe", setup},
                         {"/atlas/setup.exe.sig", signer_.Sign(setup)}};
    }

    bool Check() { return CheckForUpdates(nullptr, folders_); }

    void ExpectRefusal(const QString& reason) {
        User user;
        user.Expect("FORMSELECTUPD", [](QWidget& form) { Click(form, "Install files"); }).ExpectMessage(reason);
        EXPECT_FALSE(Check());
        EXPECT_TRUE(fs::is_empty(temporary_));
    }

    ScratchUser home_;
    Folders folders_ = Folders::At(home_.Home() / "program", home_.UserFolders().UserFolder);
    Path temporary_ = home_.Home() / "tmp";
    ScopedVariable temporaryVariable_{"TMPDIR", temporary_};
    Server server_;
    Signer signer_;
    std::string setup_ = "#!/bin/sh\ntouch \"$HOME/set-up ran\"\n";
};

TEST_F(UpdateCheckTest, AsksNoServerWhenSwitchedOffOrWithoutALocation) {
    const User user;
    EXPECT_FALSE(CheckForUpdates(nullptr, Folders::At(SourceFolder() / "resources", folders_.UserFolder)));
    ASSERT_TRUE(Settings(folders_).Update([](SettingValues& values) { values.SetNumber(keys::CheckUpdates, 0); }));
    EXPECT_FALSE(Check());
    EXPECT_EQ(server_.Requests, 0);
}

TEST_F(UpdateCheckTest, StaysQuietWhenNothingIsNewer) {
    const User user;
    for (const char* list : {"COMPON.RAW,10.4\r\n", "", "<html>\xff\xfe</html>"}) {
        server_.Files["/atlas/availbl.txt"] = list;
        EXPECT_FALSE(Check());
    }
    EXPECT_EQ(server_.Requests, 3);
}

TEST_F(UpdateCheckTest, GoesOnWhenTheListIsHugeMissingLateOrUnreachable) {
    const std::vector<std::function<void()>> mishaps{
        [this] { server_.Files["/atlas/availbl.txt"] += std::string(1 << 20, '\n'); },
        [this] { server_.Files.clear(); }, [this] { server_.IsSilent = true; }, [this] { server_.close(); }};
    for (const auto& mishap : mishaps) {
        mishap();
        User user;
        user.ExpectMessage("Could not download version info file availbl.txt.");
        EXPECT_FALSE(Check());
    }
}

TEST_F(UpdateCheckTest, ListsNewerFilesAndDownloadsNothingUnasked) {
    const auto expectPleaseWait = [] {
        const QWidget* wait = FindWindow("PLEASEWAITFORM");
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->findChild<QLabel*>()->text(), "Varnel Atlas is initializing...");
    };
    server_.OnRequest = expectPleaseWait;
    WriteFile(folders_.ProgramFolder / "LIT_REF.RAW", "CONTENTS: literature\r\nVERSION: 3\r\n");
    server_.Files["/atlas/availbl.txt"] += "LIT_REF.RAW,4\r\n";
    User user;
    user.Expect("FORMSELECTUPD", [&](QWidget& form) {
        expectPleaseWait();
        auto& list = Child<QTreeWidget>(form, "files");
        ASSERT_EQ(list.topLevelItemCount(), 2);
        EXPECT_EQ(list.topLevelItem(0)->text(2), "version 10.4");
        EXPECT_EQ(list.topLevelItem(0)->text(3), "version 10.5");
        EXPECT_EQ(list.topLevelItem(1)->text(0), "LIT_REF.RAW");
        EXPECT_TRUE(ShowsWholeText(list, *list.topLevelItem(1), 0));
        EXPECT_FALSE(Button(form, "Tell me more").isEnabled());
        Click(form, "Cancel");
    });
    EXPECT_FALSE(Check());
    EXPECT_EQ(server_.Requests, 1);
    EXPECT_EQ(FindWindow("PLEASEWAITFORM"), nullptr);
}

TEST_F(UpdateCheckTest, StartsASignedSetUpProgramFromAPrivateFolder) {
    User user;
    user.Expect("FORMSELECTUPD", [](QWidget& form) { Click(form, "Install files"); });
    ASSERT_TRUE(Check());
    EXPECT_TRUE(Eventually([this] { return FileExists(home_.Home() / "set-up ran"); }));
    EXPECT_EQ(fs::directory_iterator(temporary_)->status().permissions(), fs::perms::owner_all);
}

TEST_F(UpdateCheckTest, StartsNoOtherSetUpProgram) {
    server_.Files["/atlas/setup.exe"] += "# altered\n";
    ExpectRefusal("signature of SETUP.EXE is not valid");
    for (const std::string& signature : {Signer().Sign(setup_), signer_.Sign(setup_).substr(1), std::string()}) {
        Publish(setup_);
        server_.Files["/atlas/setup.exe.sig"] = signature;
        ExpectRefusal("signature of SETUP.EXE is not valid");
    }
    server_.Files.erase("/atlas/setup.exe.sig");
    ExpectRefusal("Can not download the signature");
    server_.Files.erase("/atlas/setup.exe");
    ExpectRefusal("Can not download SETUP.EXE.");
    Publish("signed, but no program");
    ExpectRefusal("Could not start SETUP.EXE");

    Publish(setup_);
    for (const std::string& key : {std::string(), std::string(64, 'x')}) {
        WriteVendorFile(key);
        ExpectRefusal("no valid signing key");
    }
    EXPECT_FALSE(FileExists(home_.Home() / "set-up ran"));
}

} // namespace
} // namespace varnel::test
