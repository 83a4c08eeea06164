#pragma once

namespace hk {

class BehaviourRegistry;

// Makes the table scene's behaviours known by the names its definition uses: AllCsrd,
// BoxPosition, BtnScript, TalkScript, TraceScript.
void registerTableBehaviours(BehaviourRegistry& registry);

}  // namespace hk
