/*
 * Keeps the ads record in memory and packs it, with its id and version, for the storage system.
 * The default form packs a newly built record instead, so what was loaded has no effect on it.
 */
#pragma once

#include "framework/Repository.h"
#include "services/ads/ADSRepoEntity.h"

namespace Orvex::Monetization {

class ADSRepository final : public Architecture::Repository {
public:
    static constexpr const char* ID = "ADS_REPO";

    std::string id() const override { return ID; }
    const ADSRepoEntity& repoEntity() const { return repoEntity_; }

    Architecture::StorageSystem::RepoData GetRepoData() const override {
        return {ID, repoEntity_, version()};
    }
    Architecture::StorageSystem::RepoData GetRepoDataDefault() const override {
        return {ID, ADSRepoEntity{}, version()};
    }

protected:
    void Initialize() override;

private:
    ADSRepoEntity repoEntity_;
};

}  // namespace Orvex::Monetization
