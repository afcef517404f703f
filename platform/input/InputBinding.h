#pragma once

#include <string>
#include <vector>

namespace tv {

// One binding of an action asset, as stored in its JSON text. A composite binding
// ("2DVector") is followed by its parts ("up", "down", "left", "right").
struct InputBinding {
  std::string name;
  std::string id;
  std::string path;
  std::string interactions;
  std::string processors;
  std::string groups;  // ';'-separated binding groups, matched by a binding mask
  std::string action;
  bool isComposite = false;
  bool isPartOfComposite = false;
};

// A control scheme of an asset: a binding group and the devices it needs.
struct InputControlScheme {
  struct DeviceRequirement {
    std::string devicePath;
    bool isOptional = false;
    bool isOR = false;
  };
  std::string name;
  std::string bindingGroup;
  std::vector<DeviceRequirement> devices;
};

}  // namespace tv
