/*
 * Hands the behaviour types of the table scene to the registry by type alone, creating no
 * instance; a scene definition can name such a behaviour only once it is registered, so this must
 * run before the scene is built.
 */
#include "table/register.hpp"

#include "camera/camera_ratio.hpp"
#include "platform/scene.hpp"
#include "table/allcsrd.hpp"
#include "table/box_position.hpp"
#include "table/btn_script.hpp"
#include "table/fan_list_panel.hpp"
#include "table/table_guide.hpp"
#include "table/talk_script.hpp"
#include "table/trace_script.hpp"

namespace hk {

void registerTableBehaviours(BehaviourRegistry& registry) {
    registry.add<AllCsrd>();
    registry.add<BoxPosition>();
    registry.add<BtnScript>();
    registry.add<TalkScript>();
    registry.add<TableGuide>();
    registry.add<FanListPanel>();
    registry.add<TraceScript>();
    // The table's camera fits its picture like every scene's camera.
    registry.add<CameraRatio>();
}

}  // namespace hk
