#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Asset.h"

namespace Engine {
class Template;
}

namespace Gravlo::Gameplay {

class StageState;

// The data asset of one catalogue stage: who it is, where it sits in the catalogue, and the
// template its stage object is built from.
class StageInfo : public Engine::Asset {
public:
    enum class StageDifficulty : std::int32_t { easy = 0, normal = 1, hard = 2 };

    // The authored values, as content sets them.
    struct Authored {
        std::string id;
        std::string name;
        std::string descr;
        bool isSecretStage = false;
        bool isStageLocked = false;
        std::int32_t stageIndex = 0;
        StageDifficulty stageDifficulty = StageDifficulty::easy;
        std::string reward;
        std::string stageObject;  // resource path of the stage template
    };

    const std::string& id() const { return m_id; }
    bool isSecretStage() const { return m_isSecretStage; }
    bool isStageLocked() const { return m_isStageLocked; }
    std::int32_t stageIndex() const { return m_stageIndex; }
    StageDifficulty difficulty() const { return m_stageDifficulty; }
    // The stage template, loaded by its resource path; "Resource not found: <path>" when absent.
    std::shared_ptr<Engine::Template> stageObject() const;

    virtual std::string GetName() const { return m_name; }
    virtual std::string GetDescription() const { return m_descr; }
    // The base kind reads no JSON: it fails with a not-implemented error.
    virtual std::unique_ptr<StageState> CreateState(const std::string& stateJson) const;
    virtual std::unique_ptr<StageState> CreateStateDefault() const = 0;

protected:
    explicit StageInfo(Authored authored);

    std::string m_id;
    std::string m_name;
    std::string m_descr;
    bool m_isSecretStage = false;
    bool m_isStageLocked = false;
    std::int32_t m_stageIndex = 0;
    StageDifficulty m_stageDifficulty = StageDifficulty::easy;
    std::string m_reward;
    std::string _stageObject;
};

}  // namespace Gravlo::Gameplay
