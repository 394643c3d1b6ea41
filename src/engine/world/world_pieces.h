// WorldPieces: many quads of the world on one object, each drawn as a world sprite of its own would be there, with
// one material for all: what would otherwise take an object and a sprite for every piece (a territory's outline is a
// few hundred of them).
//
// A piece sits at a point of the object's space; its picture, size, pivot, facing, turn, layer and order mean what
// they mean on a WorldSprite. The world's drawing sorts and culls every piece on its own, in the order they were
// added where all else is equal; a whole set that lies outside the view is passed over at once, and so is each run of
// pieces (kRun of them, in the order added) that does: an outline around a large territory crosses the view with a
// few of its runs. Taps go through them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/world/material.h"
#include "engine/world/world_sprite.h"

namespace orbisk::engine {

class Camera;
class WorldContext;

class WorldPieces : public Component {
 public:
  struct Piece {
    std::string spriteName;
    Vector3 at{};
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0};
    WorldFacing facing = WorldFacing::Upright;
    float rotation = 0;
    int layer = 0;
    int order = 0;
  };

  // How many pieces make a run: pieces added one after the other lie side by side on an outline.
  static constexpr size_t kRun = 32;

  WorldPieces() { JoinRoster(Roster::WorldPieces); }

  void Add(Piece piece);
  void Clear();
  const std::vector<Piece>& Pieces() const noexcept { return _pieces; }

  // The picture of a piece, looked up by name through the stage's world context; null when there is none.
  const Sprite* Picture(size_t index);
  // The same, through the stage's world context found already: what the world's drawing asks for every piece.
  const Sprite* Picture(size_t index, WorldContext& context);
  // The pictures by name, for a drawing that looks at every piece: the names in the order they were first given, and
  // the name of each piece. The picture of a name is looked up through the context; null when there is none.
  size_t NameCount() const noexcept { return _pictures.size(); }
  size_t NameOf(size_t index) const { return _pictureOf.at(index); }
  // How many pieces show the picture of a name.
  size_t PiecesNamed(size_t name) const { return _pictures.at(name).pieces; }
  const Sprite* NamedPicture(size_t name, WorldContext& context);
  // The turn of a piece's rotation, worked out as it was added.
  const QuadTurn& Turn(size_t index) const { return _turns.at(index); }
  // False when no piece can show through the camera: the box that holds every piece lies wholly outside its view.
  bool MayShow(const Camera& camera) const;
  // The same for the pieces of one run: those from run * kRun on, up to kRun of them.
  size_t RunCount() const noexcept { return _runs.size(); }
  bool RunMayShow(size_t run, const Camera& camera) const { return BoxMayShow(_runs.at(run), camera); }

  Material material;

 private:
  struct Named {
    std::string name;
    std::optional<Sprite> sprite;
    uint64_t resolvedFor = 0;
    size_t pieces = 0;
  };
  // The box of some pieces' points in the object's space, and how far a piece reaches from its point at most. A point
  // or reach that is not finite leaves the box unbounded: its pieces may show anywhere.
  struct Bounds {
    Vector3 low{}, high{};
    float reach = 0;
    bool empty = true, unbounded = false;

    void Hold(Vector3 at, float pieceReach);
  };
  bool BoxMayShow(const Bounds& bounds, const Camera& camera) const;

  std::vector<Piece> _pieces;
  std::vector<QuadTurn> _turns;    // per piece
  std::vector<size_t> _pictureOf;  // per piece, its entry of _pictures
  std::vector<Named> _pictures;    // one per name
  Bounds _all;
  std::vector<Bounds> _runs;
};

}  // namespace orbisk::engine
