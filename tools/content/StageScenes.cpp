#include "tools/content/StageScenes.h"

#include <array>

namespace content {

std::span<const StageScene> StageScenes() {
    static const std::array<StageScene, 24> kScenes{{
        {"The Dim Room", "a pale face pressed to the window", &scenes::DimRoom},
        {"The Long Corridor", "small bloody handprints on the wall", &scenes::Corridor},
        {"The Night Forest", "eyes glowing between the trees", &scenes::Forest},
        {"The Porcelain Doll", "the doll's shadow holds a knife", &scenes::DollShelf},
        {"The Cracked Mirror", "a figure in the mirror that is not in the room",
         &scenes::CrackedMirror},
        {"The Bathroom", "black hair spilling over the bathtub rim", &scenes::Bathroom},
        {"The Staircase", "the shadow of someone climbing, with no one there", &scenes::Staircase},
        {"The Nursery", "a hand reaching out from under the bed", &scenes::Nursery},
        {"The Attic", "bare feet under the dust sheet", &scenes::Attic},
        {"The Basement", "fingers poking up through the floor drain", &scenes::Basement},
        {"The Graveyard", "a ghost girl among the gravestones", &scenes::Graveyard},
        {"The Hospital Ward", "a silhouette behind the curtain of the empty bed",
         &scenes::HospitalWard},
        {"The Kitchen Clock", "a wall clock with thirteen hour marks", &scenes::Kitchen},
        {"The Dressing Table", "the lamp in the mirror, dark while the lamp is lit",
         &scenes::DressingTable},
        {"The Reading Corner", "the armchair's shadow, falling toward the lamp",
         &scenes::ReadingCorner},
        {"The Hallway", "a fourth person in the photo of a family of three", &scenes::Hallway},
        {"The Back Porch", "a door hinged on the same edge as its knob", &scenes::BackPorch},
        {"The Snowy Yard", "footprints that end at the foot of a wall", &scenes::SnowyYard},
        {"The Guest Room", "a window showing daylight beside one showing the night",
         &scenes::GuestRoom},
        {"The Dining Room", "a candle flame hanging down from its wick", &scenes::DiningRoom},
        {"The Washing Line", "a towel blown against the wind", &scenes::WashingLine},
        {"The Lake at Dawn", "a boat with no reflection on still water", &scenes::LakeAtDawn},
        {"The Home Office", "the 32nd day of the month on the calendar", &scenes::HomeOffice},
        {"The Fish Tank", "a fish swimming in the air above the water", &scenes::FishTank},
    }};
    return kScenes;
}

}  // namespace content
