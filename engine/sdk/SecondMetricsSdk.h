#pragma once

namespace Engine {

// The second analytics SDK: the game only initialises it ({"sdk":"metrics2","call":"init"}).
class SecondMetricsSdk {
public:
    static void Initialize();
};

}  // namespace Engine
