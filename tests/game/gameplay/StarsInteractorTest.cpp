/*
 * Counts collected stars in a launched game and listens to the announcement made at each change.
 * The handler reads the count at that moment, so the recorded list proves that the number is
 * updated before listeners are told.
 */
#include "game/gameplay/StarsInteractor.h"

#include "game/gameplay/BallTestScene.h"

using Gravlo::Gameplay::StarsInteractor;

namespace {

class Stars : public Testing::BallTestScene {
protected:
    void SetUp() override {
        BallTestScene::SetUp();
        stars = Orvex::Architecture::Game::GetInteractor<StarsInteractor>();
        stars->OnStarCountChangedEvent.Subscribe([this] { counts.push_back(stars->starsCollected); });
    }
    StarsInteractor* stars = nullptr;
    std::vector<int> counts;  // the count each announcement saw
};

TEST_F(Stars, CountFromZeroAndAnnounceEveryStar) {
    EXPECT_EQ(stars->starsCollected, 0);
    // The count does not depend on which star was taken, so null will do.
    stars->AddStar(nullptr);
    stars->AddStar(nullptr);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

TEST_F(Stars, ResetAndEveryNewAttemptClearTheCountAndAnnounceIt) {
    stars->AddStar(nullptr);
    stars->Reset();
    stars->AddStar(nullptr);
    // Starting a new attempt clears the count through the scene's restart, without a direct call
    // to Reset.
    sceneController().RefreshScene();
    EXPECT_EQ(counts, (std::vector<int>{1, 0, 1, 0}));
}

}  // namespace
