#include "snmp/NetSnmpManagerApi.h"
#include "tests/support/FolderWatch.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestMib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string Extra = "TORMIK-EXTRA-MIB.txt";
const std::vector<std::uint32_t> Contact{1, 3, 6, 1, 4, 1, 99999, 5, 3, 0};

// What the converter makes of a text: the OID, or why there is none.
struct Resolved {
    std::vector<std::uint32_t> ids;
    OidRefusal refusal = OidRefusal::None;

    friend bool operator==(const Resolved&, const Resolved&) = default;
};

void PrintTo(const Resolved& r, std::ostream* os) {
    *os << r.ids.size() << " ids, refusal " << static_cast<int>(r.refusal);
}

Resolved Resolve(const std::string& text) {
    AsnObjectIdentifier oid;
    Resolved resolved;
    NetSnmpManagerApi::Instance().StrToOid(text, oid, resolved.refusal);
    resolved.ids = oid.ids;
    return resolved;
}

const Resolved Unknown{{}, OidRefusal::UnknownName};

bool Opened(const std::vector<std::string>& opened, const std::string& name) {
    return std::find(opened.begin(), opened.end(), name) != opened.end();
}

// Opens the writing end of a named pipe whenever a reader waits on it, so that a reader gets an
// empty file instead of waiting for ever, and counts the times.
class PipeWriter {
public:
    explicit PipeWriter(fs::path pipe)
        : m_pipe(std::move(pipe)), m_thread([this] {
              while (!m_stop) {
                  if (const int fd = open(m_pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                      close(fd);
                      ++m_readers;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;
    ~PipeWriter() {
        m_stop = true;
        m_thread.join();
    }

    int Readers() const { return m_readers; }

private:
    fs::path m_pipe;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_readers{0};
    std::thread m_thread;
};

class MibModuleReadingTest : public testing::Test {
protected:
    void TearDown() override { NetSnmpManagerApi::Instance().SetMibFolders({}); }

    TemporaryFolder user;
};

// Modules installed, changed or removed while the program runs are read at the next name that
// no module read defines, without a restart; as long as the folders hold the same files, such a
// name only looks at them and parses nothing.
TEST_F(MibModuleReadingTest, NamesAreReadAgainWhenAFolderChangedAndOnlyThen) {
    const fs::path folder = user.Path() / "mibs";
    // A copy of the system's folder, which no other test reads at the same time.
    const TemporaryFolder systemCopy;
    TestMib::CopyModules(TestMib::Folder(), systemCopy.Path());
    NetSnmpManagerApi::Instance().SetMibFolders({folder, systemCopy.Path()});
    ASSERT_EQ(Resolve(".tormikSite.0").refusal, OidRefusal::None);
    FolderWatch system({systemCopy.Path()});
    EXPECT_EQ(Resolve(".tormikContact.0"), Unknown);
    EXPECT_EQ(system.TakeOpened(), std::vector<std::string>{"."}) << "only a look";

    // The folder made, the module copied in.
    fs::create_directory(folder);
    fs::copy_file(fs::path(TestMib::SecondFolder()) / Extra, folder / Extra);
    EXPECT_EQ(Resolve(".tormikContact.0").ids, Contact);
    EXPECT_TRUE(Opened(system.TakeOpened(), "TORMIK-TEST-MIB.txt"));
    for (const char* unknown : {".tormikNoSuchObject.0", ".TORMIK-EXTRA-MIB::tormikPager.0"}) {
        EXPECT_EQ(Resolve(unknown), Unknown);
        EXPECT_EQ(system.TakeOpened(), std::vector<std::string>{"."}) << unknown;
    }

    // The module rewritten with an object more.
    std::ofstream(folder / Extra) << "TORMIK-EXTRA-MIB DEFINITIONS ::= BEGIN\n"
                                     "IMPORTS tormikLab FROM TORMIK-TEST-MIB;\n"
                                     "tormikContact OBJECT IDENTIFIER ::= { tormikLab 3 }\n"
                                     "tormikPager OBJECT IDENTIFIER ::= { tormikLab 8 }\n"
                                     "END\n";
    EXPECT_EQ(Resolve(".TORMIK-EXTRA-MIB::tormikPager.0").ids,
              (std::vector<std::uint32_t>{1, 3, 6, 1, 4, 1, 99999, 5, 8, 0}));

    // The module removed: its names go at the next unknown name.
    fs::remove(folder / Extra);
    EXPECT_EQ(Resolve(".tormikContact.0").ids, Contact) << "still read";
    EXPECT_EQ(Resolve(".tormikNoSuchObject.0"), Unknown);
    EXPECT_EQ(Resolve(".tormikContact.0"), Unknown);
}

// Of a module in two folders the copy in the first is read, as the user's own copy in
// ~/.snmp/mibs stands for the system's; the other copy's names are unknown.
TEST_F(MibModuleReadingTest, TheFirstFoldersCopyOfAModuleStandsForTheOthers) {
    const std::string usersMibs = TestMib::Home() + "/.snmp/mibs";
    const Resolved desk{{1, 3, 6, 1, 4, 1, 99999, 5, 9, 0}, OidRefusal::None};
    const Resolved port{{1, 3, 6, 1, 4, 1, 99999, 5, 2, 1, 2, 1}, OidRefusal::None};
    NetSnmpManagerApi::Instance().SetMibFolders({usersMibs, TestMib::Folder()});
    EXPECT_EQ(Resolve(".TORMIK-TEST-MIB::tormikDesk.0"), desk);
    EXPECT_EQ(Resolve(".TORMIK-TEST-MIB::tormikPortName.1"), Unknown);
    NetSnmpManagerApi::Instance().SetMibFolders({TestMib::Folder(), usersMibs});
    EXPECT_EQ(Resolve(".TORMIK-TEST-MIB::tormikDesk.0"), Unknown);
    EXPECT_EQ(Resolve(".TORMIK-TEST-MIB::tormikPortName.1"), port);
}

// The parser opens each file of a folder with a blocking open, which on a named pipe waits for a
// writer for ever: only regular files reach it.
TEST_F(MibModuleReadingTest, ANamedPipeAmongTheModulesIsNeverOpened) {
    const fs::path pipe = user.Path() / "TORMIK-PIPE-MIB.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::copy_file(fs::path(TestMib::SecondFolder()) / Extra, user.Path() / Extra);
    const PipeWriter writer(pipe);
    NetSnmpManagerApi::Instance().SetMibFolders({user.Path(), TestMib::Folder()});
    EXPECT_EQ(Resolve(".tormikContact.0").ids, Contact);
    EXPECT_EQ(Resolve(".tormikNoSuchObject.0"), Unknown);
    EXPECT_EQ(writer.Readers(), 0);
}

} // namespace
