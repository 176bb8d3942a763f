/*
 * Checks which addresses Device::OpenURL passes to the platform and that Device::Vibrate reaches
 * it. The headless platform records both kinds of call, so the tests act through Device and then
 * read the record back. For addresses, the return value, the recorded list and the error log have
 * to agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace Engine;
using Platform::Headless::HeadlessPlatform;

namespace {

struct UrlCase {
    const char* url;
    bool opened;
    friend std::ostream& operator<<(std::ostream& out, const UrlCase& c) {
        return out << '"' << c.url << '"';
    }
};

// Matches the start of the message, leaving its remainder free to change. The two captured() calls
// must refer to the same container for the iterators to form a range.
bool LoggedRefusal() {
    return std::any_of(Log::captured().begin(), Log::captured().end(), [](const Log::Line& line) {
        return line.level == Log::Level::Error && line.text.starts_with("Refused to open");
    });
}

class DeviceOpenURL : public ::testing::TestWithParam<UrlCase> {};

TEST_P(DeviceOpenURL, HandsOverOnlyWebAddresses) {
    HeadlessPlatform& platform = HeadlessPlatform::Install();
    const UrlCase& c = GetParam();
    EXPECT_EQ(Device::OpenURL(c.url), c.opened) << c.url;
    // An accepted address arrives exactly as given, upper case included; a refused one leaves the
    // list empty.
    EXPECT_EQ(platform.device().openedUrls(),
              c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    EXPECT_EQ(LoggedRefusal(), !c.opened) << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, DeviceOpenURL,
    ::testing::Values(UrlCase{"https://gravlo.example/privacy", true}, UrlCase{"http://gravlo.example", true},
                      UrlCase{"HTTPS://Gravlo.example/Privacy?lang=en", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"intent://scan/#Intent;end", false}, UrlCase{"gravlo.example/privacy", false},
                      UrlCase{"", false}, UrlCase{"https://", false}, UrlCase{"https:///path", false},
                      UrlCase{"https://gravlo.example/a b", false},
                      UrlCase{"https://gravlo.example/\n--flag", false},
                      UrlCase{" https://gravlo.example", false}));

// The address has an accepted form, so the false result comes from the absent backend and must not
// be logged as a refusal.
TEST(Device, ReportsAnAddressAsNotOpenedWithoutABackend) {
    EXPECT_FALSE(Device::OpenURL("https://gravlo.example"));
    EXPECT_FALSE(LoggedRefusal());
}

TEST(Device, VibratesThroughTheBackend) {
    HeadlessPlatform& platform = HeadlessPlatform::Install();
    Device::Vibrate();
    Device::Vibrate();
    EXPECT_EQ(platform.device().vibrationCount(), 2u);
}

}  // namespace
