#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Material;

// Material files (".mat"): a JSON object with the shader's name and its
// named values, textures given by resource path:
//   {"shader": "Diffuse", "colors": {"_Color": [1, 1, 1, 1]},
//    "floats": {"_Glossiness": 0.2}, "textures": {"_MainTex": "Country/Peru"}}
// Every member is optional ("Diffuse" by default). A member of the wrong
// type, a colour that is not 3 or 4 numbers and a texture that cannot be
// loaded make the file unusable, with the reason in `error`.
class MaterialReader {
 public:
  static std::shared_ptr<Material> Read(const std::vector<uint8_t>& bytes, std::string name, std::string* error);
};

}  // namespace engine
