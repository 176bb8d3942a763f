/*
 * Writes one fixed journal line on each Initialize call.
 */
#include "engine/sdk/SecondMetricsSdk.h"

#include "engine/sdk/AnalyticsJournal.h"

namespace Engine {

void SecondMetricsSdk::Initialize() {
    AnalyticsJournal::Append(R"({"sdk":"metrics2","call":"init"})");
}

}  // namespace Engine
