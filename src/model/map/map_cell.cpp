/*
 * Names a cell through KingdomCellObjectClientEx::GetName, passing no hall record, so a hall gets
 * the text of its key.
 */
#include "model/map/map_cell.h"

#include "model/map/kingdom_cell_object_client_ex.h"

namespace orbisk {

std::string MapCell::GetName(const GameDataStorage& data) const {
  return KingdomCellObjectClientEx::GetName(data, Data.Get());
}

}  // namespace orbisk
