#pragma once
// A field that names an asset by path (an animation clip, a picture's record): read from content as
// the path text, loaded then through the asset database and kept for the run; settable from code.
// A path with no such asset is an error naming the field.

#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/JsonFields.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(T* asset) : m_Asset(asset) {}  // NOLINT: reads like a pointer

  T* Get() const { return m_Asset.Get(); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return static_cast<bool>(m_Asset); }
  const std::string& Path() const { return m_Path; }

  friend void ReadJson(const Json& j, AssetRef& out, const std::string& field) {
    if (!j.is_string())
      throw JsonFieldError(field, std::string("expected an asset path, found ") + j.type_name());
    std::string path = j.get<std::string>();
    T* asset = AssetDatabase::Load<T>(path);
    if (!asset) throw JsonFieldError(field, "no asset '" + path + "' of the wanted type");
    out.m_Asset = asset;
    out.m_Path = path;
  }
  friend void WriteJson(Json& j, const AssetRef& ref) {
    if (ref.m_Path.empty())
      j = nullptr;
    else
      j = ref.m_Path;
  }

 private:
  ObjectRef<T> m_Asset;
  std::string m_Path;
};

}  // namespace Ostrel::Framework
