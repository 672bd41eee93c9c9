/*
 * Tests which pictures an AvatarNode shows: one for each of up to nine people, and for a single
 * person a placeholder until a file with their picture is there. The fixture keeps one node in the
 * scene and finds its pictures by their name. Tests play a download by writing a file into a
 * folder on the search path and, for a node already shown, posting `refreshUserAvatar` with the
 * file's name.
 */
#include "ui/AvatarNode.h"

#include "app/Notifications.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/WidgetTest.h"

namespace {

class AvatarNodeTest : public WidgetTest {
protected:
    // Gives the visible pictures of this moment; ask again after a change instead of keeping the
    // pointers. The cast relies on only image views being named "avatar".
    std::vector<ImageView*> pictures() const {
        std::vector<ImageView*> found;
        scene->forEachVisible([&](Node& node) {
            if (node.name() == "avatar") found.push_back(static_cast<ImageView*>(&node));
        });
        return found;
    }

    AvatarNode* avatar = show(AvatarNode::create());
};

TEST_F(AvatarNodeTest, UpToNinePeopleShareTheFrameWithoutOverlapping) {
    // Nobody gives no picture, 1 to 9 people one each, and 10 to 12 still nine.
    for (std::size_t people = 0; people <= 12; ++people) {
        SCOPED_TRACE(people);
        avatar->setAvatarSet(std::vector<StudentItem>(people), AvatarKind_student);
        const auto shown = pictures();
        EXPECT_EQ(shown.size(), std::min<std::size_t>(people, 9));
        for (const Node* one : shown) {
            EXPECT_TRUE(avatar->shownRect().contains(one->shownRect().center()));
            // The centre of a picture may lie in that picture alone. Nine pictures make 81 checks,
            // of which 9 expect true; edges that touch do not matter.
            for (const Node* other : shown)
                EXPECT_EQ(other->shownRect().contains(one->shownRect().center()), one == other);
        }
    }
}

TEST_F(AvatarNodeTest, ADownloadedPictureReplacesThePlaceholderAtItsSize) {
    const TempFolder folder;
    // The folder is still empty here, so the placeholder comes from "common/".
    engine::files::setSearchPaths({folder.path(), "common/"});
    avatar->setAvatar(7, "", Sex_male, AvatarKind_student);
    const float width = pictures()[0]->shownRect().width;
    EXPECT_EQ(pictures()[0]->texture(), engine::textures::load("avatar_base_b.png"));

    // The name ties the file to the id 7, so the bytes of any picture at hand will do.
    folder.write("cadet_7.jpg", *engine::files::read("search_icon.png"));
    // A post without a file name must leave the node able to take the next one.
    engine::post(notice::refreshUserAvatar);
    engine::post(notice::refreshUserAvatar, "cadet_7.jpg");
    EXPECT_EQ(pictures()[0]->texture(), engine::textures::load("cadet_7.jpg"));
    EXPECT_NEAR(pictures()[0]->shownRect().width, width, 0.01);
}

TEST_F(AvatarNodeTest, APictureDownloadedEarlierShowsAtOnceAndOnlyFromTheWritableFolder) {
    const TempFolder writable, assets;
    // The writable path is shared by the whole process, so the last line puts it back. The checks
    // between are EXPECT, which go on after a failure and let that line run.
    const std::string before = engine::files::writablePath();
    engine::files::setWritablePath(writable.path());
    engine::files::setSearchPaths({assets.path(), writable.path(), "common/"});
    // The search would find this file, and before anything in `writable`. That the placeholder
    // shows all the same proves that the node looks for the picture in the writable path alone.
    assets.write("cadet_8.jpg", *engine::files::read("search_icon.png"));
    avatar->setAvatar(8, "", Sex_male, AvatarKind_student);
    EXPECT_EQ(pictures()[0]->texture(), engine::textures::load("avatar_base_b.png"));

    writable.write("cadet_9.jpg", *engine::files::read("search_icon.png"));
    avatar->setAvatar(9, "", Sex_male, AvatarKind_student);
    EXPECT_EQ(pictures()[0]->texture(), engine::textures::load(writable.path("cadet_9.jpg")));
    engine::files::setWritablePath(before);
}

TEST_F(AvatarNodeTest, OneThatNeverEnteredTheSceneStopsObservingToo) {
    // Counted with the fixture's own node in place, so that one is in both numbers.
    const auto observers = engine::NotificationCenter::get().observerCount();
    // This node gets no parent, and must have stopped observing by the end of the next step.
    AvatarNode::create()->setAvatar(7, "", Sex_male, AvatarKind_student);
    stage.step();
    EXPECT_EQ(engine::NotificationCenter::get().observerCount(), observers);
}

}  // namespace
