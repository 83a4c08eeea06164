#include "table/register.hpp"

#include <memory>

#include "platform/scene.hpp"
#include "table/allcsrd.hpp"
#include "table/box_position.hpp"
#include "table/btn_script.hpp"
#include "table/talk_script.hpp"
#include "table/trace_script.hpp"
#include "venues/camera_ratio.hpp"

namespace hk {

namespace {

template <class T>
void add(BehaviourRegistry& registry) {
    registry.add(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
}

}  // namespace

void registerTableBehaviours(BehaviourRegistry& registry) {
    add<AllCsrd>(registry);
    add<BoxPosition>(registry);
    add<BtnScript>(registry);
    add<TalkScript>(registry);
    add<TraceScript>(registry);
    // The table's camera fits its picture like every scene's camera.
    registry.add("CameraRatio", [] { return std::make_unique<CameraRatio>(); });
}

}  // namespace hk
