#pragma once
// The asset stages of every kind of content the engine knows (pictures, drawing materials, animator controllers,
// sounds and the mixer), added to the content loader once. The game, the driver and the content check all load content
// through them.
namespace ka {
void addEngineAssetStages();
}  // namespace ka
