#include "tools/content/StageScenes.h"

#include <array>

namespace content {

std::span<const StageScene> StageScenes() {
    static const std::array<StageScene, 36> kScenes{{
        {"The Dim Room", "a pale face pressed to the window", &scenes::DimRoom},
        {"The Long Corridor", "small bloody handprints on the wall", &scenes::Corridor},
        {"The Night Forest", "eyes glowing between the trees", &scenes::Forest},
        {"The Candlelit Shelf", "the doll's shadow holds a knife", &scenes::DollShelf},
        {"The Bedroom Dresser", "a figure in the mirror that is not in the room",
         &scenes::CrackedMirror},
        {"The Bathroom", "black hair spilling over the bathtub rim", &scenes::Bathroom},
        {"The Staircase", "the shadow of someone climbing, with no one there", &scenes::Staircase},
        {"The Nursery", "a hand reaching out from under the bed", &scenes::Nursery},
        {"The Attic", "someone standing under the dust sheet, bare feet showing", &scenes::Attic},
        {"The Basement", "fingers poking up through the floor drain", &scenes::Basement},
        {"The Graveyard", "a ghost girl among the gravestones", &scenes::Graveyard},
        {"The Hospital Ward", "a silhouette behind the curtain of the empty bed",
         &scenes::HospitalWard},
        {"The Kitchen Clock", "a wall clock with thirteen hour marks", &scenes::Kitchen},
        {"The Dressing Table", "the lamp in the mirror, without its pull chain",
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
        {"The Portrait Gallery", "the portrait whose eyes look straight out at the viewer",
         &scenes::PortraitGallery, 25},
        {"The Doll Cabinet", "the doll whose hair has grown down to its waist",
         &scenes::DollCollection, 26},
        {"The Cloakroom", "the coat with grey fingers hanging from its cuff", &scenes::Cloakroom,
         27},
        {"The Votive Candles", "the one flame that leans toward the open door",
         &scenes::VotiveCandles, 28},
        {"The Flats Across the Street", "the lit window where a person's shadow stands upside down",
         &scenes::ApartmentWindows, 29},
        {"The Cellar Pantry", "the jar of pickled eggs in which one egg is an eye", &scenes::Pantry,
         30},
        {"The Birch Wood", "the eye-shaped scar on a birch that is a real eye", &scenes::BirchWood,
         31},
        {"The Hotel Doors", "the keyhole with an eye behind it", &scenes::HotelDoors, 32},
        {"The Last Tram", "the person in the crowd whose face is turned back toward the viewer",
         &scenes::TramStop, 33},
        {"The Shop Window", "the mannequin in front of whose face the glass has misted",
         &scenes::ShopWindow, 34},
        {"The Study Bookcase", "four fingertips reaching out between two books", &scenes::Bookshelf,
         35},
        {"The Clockmaker's", "the pendulum held out to the side, at the top of a swing",
         &scenes::ClockShop, 36},
    }};
    return kScenes;
}

int StageFileNumber(int index) {
    const StageScene& scene = StageScenes()[static_cast<std::size_t>(index - 1)];
    return scene.fileNumber != 0 ? scene.fileNumber : index;
}

}  // namespace content
