#pragma once

// A small screen with the two dialogue views: the short talk bubble (with its touch cue) and the
// dialogue box, laid out as the game lays them out.

namespace game::testing {

// The bubble rests at world y 500 (the canvas centre is at 960) and slides up from 100 below.
// The dialogue box's visible part starts hidden, as the game's layout has it.
inline constexpr const char* kTalkScreen = R"({"objects": [
  {"name": "Canvas", "rect": {"sizeDelta": [1080, 1920]}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Bubble", "rect": {"sizeDelta": [600, 200], "anchoredPosition": [0, -460]},
      "components": [{"type": "ShortTalkUI", "_talkUITemplate": "TalkBubble",
                      "_layer": "Canvas/Bubble/Layer", "_moveY": 100},
                     {"type": "TalkContinueCue", "_talkUI": "Canvas/Bubble",
                      "_cue": "Canvas/Bubble/Layer/Cue"}],
      "children": [{"name": "Layer", "active": false, "rect": {"sizeDelta": [600, 200]},
                    "components": [{"type": "RichText", "text": "..."}],
                    "children": [{"name": "Cue", "active": false, "rect": {"sizeDelta": [300, 40]},
                                  "components": [{"type": "RichText", "text": "touch"}]}]}]},
     {"name": "Dialogue", "rect": {"sizeDelta": [1000, 400], "anchoredPosition": [0, -600]},
      "components": [{"type": "VisualNovelTalkUI", "_layer": "Canvas/Dialogue/Layer",
                      "_profileImage": "Canvas/Dialogue/Layer/Portrait#Image",
                      "_nameText": "Canvas/Dialogue/Layer/Name#RichText",
                      "_descriptionText": "Canvas/Dialogue/Layer/Message#RichText"}],
      "children": [{"name": "Layer", "active": false, "rect": {"sizeDelta": [1000, 400]},
        "children": [
          {"name": "Portrait", "rect": {"sizeDelta": [200, 200]}, "components": [{"type": "Image"}]},
          {"name": "Name", "rect": {"sizeDelta": [300, 60]}, "components": [{"type": "RichText"}]},
          {"name": "Message", "rect": {"sizeDelta": [700, 200]},
           "components": [{"type": "RichText"}]}]}]}
   ]}
]})";

// Further bubbles of a chain; a copy carries on the template it was made from.
inline constexpr const char* kBubbleTemplate = R"({"name": "TalkBubble",
  "rect": {"sizeDelta": [600, 200]},
  "components": [{"type": "ShortTalkUI", "_layer": "Layer", "_moveY": 100}],
  "children": [{"name": "Layer", "active": false, "rect": {"sizeDelta": [600, 200]}}]})";

}  // namespace game::testing
