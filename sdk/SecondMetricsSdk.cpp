/*
 * Appends one fixed initialisation line to the shared analytics journal.
 */
#include "sdk/SecondMetricsSdk.h"

#include "sdk/AnalyticsJournal.h"

namespace Sdk {

void SecondMetricsSdk::Initialize() {
    AnalyticsJournal::Append(R"({"sdk":"metrics2","call":"init"})");
}

}  // namespace Sdk
