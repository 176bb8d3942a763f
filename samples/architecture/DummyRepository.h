#pragma once

#include <string>

#include "DummyRepoEntity.h"
#include "framework/Repository.h"

namespace Orvex::Samples::Architecture {

// The sample's persistent data: one text, saved under "DUMMY_REPOSITORY". Its initialisation reads the
// record the save store loaded (the default record on a first launch) into the entity.
class DummyRepository final : public Orvex::Architecture::Repository {
public:
    static constexpr const char* DUMMY_REPOSITORY = "DUMMY_REPOSITORY";

    std::string id() const override { return DUMMY_REPOSITORY; }

    const std::string& text() const { return repoEntity_.text; }
    // In memory only; the next Game::SaveGame writes it.
    void SetText(std::string text) { repoEntity_.text = std::move(text); }

    Orvex::Architecture::StorageSystem::RepoData GetRepoData() const override {
        return {DUMMY_REPOSITORY, repoEntity_, version()};
    }
    Orvex::Architecture::StorageSystem::RepoData GetRepoDataDefault() const override {
        return {DUMMY_REPOSITORY, DummyRepoEntity{}, version()};
    }

protected:
    void Initialize() override;

private:
    DummyRepoEntity repoEntity_;
};

}  // namespace Orvex::Samples::Architecture
