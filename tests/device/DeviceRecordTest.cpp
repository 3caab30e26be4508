#include "device/DeviceRecord.h"
#include "device/FormatIPAddress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct AddressCase {
    unsigned char fields[4];
    const wchar_t* text;
};

class FormatIPAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(FormatIPAddressTest, WritesDottedDecimalFirstFieldFirst) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(FormatIPAddress(c.fields[0], c.fields[1], c.fields[2], c.fields[3]), c.text);
}

INSTANTIATE_TEST_SUITE_P(Addresses, FormatIPAddressTest,
                         ::testing::Values(AddressCase{{192, 168, 1, 20}, L"192.168.1.20"},
                                           AddressCase{{0, 0, 0, 0}, L"0.0.0.0"},
                                           AddressCase{{255, 255, 255, 255}, L"255.255.255.255"},
                                           AddressCase{{10, 0, 0, 1}, L"10.0.0.1"}));

std::vector<std::wstring> Names(const DeviceRecord& record) {
    std::vector<std::wstring> names;
    for (const OIDItem& item : record.oids)
        names.push_back(item.name + L"=" + item.oid);
    return names;
}

class DeviceRecordTest : public ::testing::Test {
protected:
    DeviceRecordTest() {
        source.name = L"router";
        source.address = L"10.0.0.5";
        source.community = L"private";
        source.oids = {{L"descr", L"1.3.6.1.2.1.1.1.0"},
                       {L"uptime", L"1.3.6.1.2.1.1.3.0"},
                       {L"descr", L"1.3.6.1.2.1.1.1.0"}};
    }

    const std::vector<std::wstring> sourceOids{
        L"descr=1.3.6.1.2.1.1.1.0", L"uptime=1.3.6.1.2.1.1.3.0", L"descr=1.3.6.1.2.1.1.1.0"};
    DeviceRecord source;
};

TEST_F(DeviceRecordTest, DefaultRecordIsNewAndEmpty) {
    const DeviceRecord record;
    EXPECT_TRUE(record.IsNew());
    EXPECT_TRUE(record.address.empty());
    EXPECT_TRUE(record.community.empty());
    EXPECT_TRUE(record.logFile.empty());
    EXPECT_TRUE(record.oids.empty());
    EXPECT_FALSE(source.IsNew());
}

TEST_F(DeviceRecordTest, CopySharesNothingWithItsSource) {
    DeviceRecord copy(source);
    EXPECT_EQ(copy.name, L"router");
    EXPECT_EQ(copy.address, L"10.0.0.5");
    EXPECT_EQ(copy.community, L"private");
    EXPECT_EQ(Names(copy), sourceOids);

    copy.oids.push_back({L"contact", L"1.3.6.1.2.1.1.4.0"});
    copy.oids.front().name = L"changed";
    EXPECT_EQ(Names(source), sourceOids);
    copy.oids.clear();
    EXPECT_EQ(Names(source), sourceOids);
}

TEST_F(DeviceRecordTest, AssignmentReplacesTheTargetsOidsWithCopies) {
    DeviceRecord target;
    target.name = L"old";
    target.oids = {{L"stale", L"1.2"}};
    target = source;
    EXPECT_EQ(target.name, L"router");
    EXPECT_EQ(Names(target), sourceOids);
    target.oids.pop_front();
    EXPECT_EQ(Names(source), sourceOids);
}

TEST_F(DeviceRecordTest, SelfAssignmentKeepsEverything) {
    DeviceRecord& alias = source;
    source = alias;
    EXPECT_EQ(source.name, L"router");
    EXPECT_EQ(source.address, L"10.0.0.5");
    EXPECT_EQ(source.community, L"private");
    EXPECT_EQ(Names(source), sourceOids);
}

} // namespace
