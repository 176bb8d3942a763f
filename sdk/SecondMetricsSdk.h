#pragma once

namespace Sdk {

// The second analytics SDK: the game only initialises it ({"sdk":"metrics2","call":"init"}).
class SecondMetricsSdk {
public:
    static void Initialize();
};

}  // namespace Sdk
