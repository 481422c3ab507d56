// The refusal check every record test leans on (ExpectRefusalNaming) fails when an encoder does not refuse as it
// must: it sends something, or its refusal names another setting or no place to mend it. A refusal as the encoders
// give it passes.
#include "comm/RecordsMisc.h"
#include "RecordTestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace km391;

namespace {

// The failures a check reports, caught here instead of failing the test that runs it.
std::vector<std::string> FailuresOf(const std::function<void()>& check)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    std::vector<std::string> failures;
    for (int i = 0; i < results.size(); ++i)
        failures.emplace_back(results.GetTestPartResult(i).message());
    return failures;
}

const std::string Label = "Display Format";
const std::string Place = "on the Messages/Screens tab";
const std::string Refusal =
    "Cannot send \"Display Format\": it holds 9; the unit accepts 0 to 4. Mend it on the Messages/Screens tab, then "
    "send again.";

void DisplayFormatOf9(c3318m200& doc)
{
    doc.DispFormat = 9;
}

// An encoder that refuses a display format of 9 with the refusal given (and sends the command given all the same),
// and encodes every other document as the misc record does: a refusal that comes without the change fails too.
std::function<RecordEncodeResult(const c3318m200&)> Refusing(const std::string& refusal,
                                                             const std::string& command = {})
{
    return [refusal, command](const c3318m200& doc) {
        return doc.DispFormat == 9 ? RecordEncodeResult{command, refusal} : EncodeMisc(doc);
    };
}

TEST(ExpectRefusalNaming, PassesARefusalAsTheEncodersGiveIt)
{
    for (const auto& encode : {std::function<RecordEncodeResult(const c3318m200&)>(EncodeMisc), Refusing(Refusal)})
        EXPECT_EQ(FailuresOf([&] { test::ExpectRefusalNaming(encode, DisplayFormatOf9, Label, Place); }),
                  std::vector<std::string>());
}

TEST(ExpectRefusalNaming, FailsWhereTheEncoderDoesNotRefuseAsItMust)
{
    struct Case {
        const char* name;
        std::function<RecordEncodeResult(const c3318m200&)> encode;
    };
    const std::string mainCounter = "in \"Main Counter\" on the HSC Configuration tab";
    const Case cases[] = {
        {"it refuses nothing", [](const c3318m200&) { return RecordEncodeResult::Encoded("LMP2651A32"); }},
        {"it refuses but sends as well", Refusing(Refusal, "LMP2651A32")},
        {"it names another setting", Refusing("Cannot send \"Count DP\": it holds 9; the unit accepts 0 to 4. Mend it "
                                              "on the Messages/Screens tab, then send again.")},
        {"it names the setting past its start", Refusing("Refused. " + Refusal)},
        {"it names another place", Refusing("Cannot send \"Display Format\": it holds 9; the unit accepts 0 to 4. "
                                            "Mend it " + mainCounter + ", then send again.")},
        {"it names no place", Refusing("Cannot send \"Display Format\": it holds 9; the unit accepts 0 to 4.")},
        {"it refuses with nothing said", Refusing(" ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(FailuresOf([&] { test::ExpectRefusalNaming(c.encode, DisplayFormatOf9, Label, Place); }).empty());
    }
}

} // namespace
