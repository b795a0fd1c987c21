/*
 * Decodes one accessor of a parsed glTF model into a flat list of doubles. ReadAccessor first
 * checks the layout, the element count and the byte range, in that order, because each check makes
 * the arithmetic or indexing after it valid. Only then does its loop walk the bytes, with
 * ReadComponent picking the stored type and Component copying and scaling a single number. Nothing
 * is kept between calls.
 */
#include "platform/storage/GltfAccessor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include <fmt/format.h>

namespace engine {
namespace {

// Far beyond any model of ours, and small enough that sizes below cannot overflow.
constexpr std::size_t kMaxElements = std::size_t(1) << 24;

// Copies with memcpy because `at` need not be aligned for T. Normalised integers are divided by
// their type's maximum: an unsigned byte 51 becomes 51 / 255 = 0.2. A signed byte -128 would give
// -1.008, hence the clamp to -1. Floats ignore `normalized`.
template <typename T>
double Component(const unsigned char* at, bool normalized) {
  T value;
  std::memcpy(&value, at, sizeof value);
  if constexpr (std::is_integral_v<T>) {
    if (normalized) return std::max(double(value) / double(std::numeric_limits<T>::max()), -1.0);
  }
  return double(value);
}

// The default case reads a float, so the type must have passed IsSupportedComponentType first.
double ReadComponent(const unsigned char* at, int componentType, bool normalized) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return Component<std::int8_t>(at, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Component<std::uint8_t>(at, normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return Component<std::int16_t>(at, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Component<std::uint16_t>(at, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Component<std::uint32_t>(at, normalized);
    default: return Component<float>(at, normalized);
  }
}

bool IsSupportedComponentType(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return true;
    default: return false;
  }
}

template <typename T>
bool InRange(const std::vector<T>& items, int index) {
  return index >= 0 && std::size_t(index) < items.size();
}

}  // namespace

std::optional<AccessorValues> ReadAccessor(const tinygltf::Model& model, int index, std::string& error) {
  if (!InRange(model.accessors, index)) {
    error = fmt::format("accessor {} does not exist", index);
    return std::nullopt;
  }
  const tinygltf::Accessor& accessor = model.accessors[std::size_t(index)];
  const int components = tinygltf::GetNumComponentsInType(std::uint32_t(accessor.type));
  // Rejecting a component count of zero or less also lets callers divide by `components`. Sparse
  // accessors are refused because their overriding values are not applied here.
  if (components <= 0 || !IsSupportedComponentType(accessor.componentType) || accessor.sparse.isSparse) {
    error = fmt::format("accessor {} has an unsupported layout", index);
    return std::nullopt;
  }
  if (accessor.count > kMaxElements) {
    error = fmt::format("accessor {} is too large", index);
    return std::nullopt;
  }
  AccessorValues result{components, std::vector<double>(accessor.count * std::size_t(components), 0.0)};
  if (accessor.bufferView < 0) return result;  // no data: all zeros
  if (!InRange(model.bufferViews, accessor.bufferView)) {
    error = fmt::format("accessor {} names a missing buffer view", index);
    return std::nullopt;
  }
  const tinygltf::BufferView& view = model.bufferViews[std::size_t(accessor.bufferView)];
  const int stride = accessor.ByteStride(view);
  const std::size_t componentSize = std::size_t(tinygltf::GetComponentSizeInBytes(std::uint32_t(accessor.componentType)));
  const std::size_t elementSize = componentSize * std::size_t(components);
  const std::size_t first = view.byteOffset + accessor.byteOffset;
  // The last element needs no padding after it: three float VEC3s with stride 16 from byte 100 end
  // at 100 + 16 * 2 + 12 = 144, not 148.
  const std::size_t end = accessor.count == 0 ? first : first + std::size_t(stride) * (accessor.count - 1) + elementSize;
  // The buffer index is tested first, since the last condition uses it.
  const bool fits = InRange(model.buffers, view.buffer) && stride > 0 && accessor.byteOffset <= view.byteLength &&
                    end <= view.byteOffset + view.byteLength &&
                    end <= model.buffers[std::size_t(view.buffer)].data.size();
  if (!fits) {
    error = fmt::format("accessor {} reaches outside its buffer", index);
    return std::nullopt;
  }
  const unsigned char* data = model.buffers[std::size_t(view.buffer)].data.data() + first;
  for (std::size_t element = 0; element < accessor.count; ++element) {
    for (std::size_t c = 0; c < std::size_t(components); ++c) {
      // The source steps by stride, the result is packed: with float VEC3s and stride 16,
      // component 1 of element 2 lies 36 bytes in and lands in values[7].
      const unsigned char* at = data + element * std::size_t(stride) + c * componentSize;
      result.values[element * std::size_t(components) + c] = ReadComponent(at, accessor.componentType, accessor.normalized);
    }
  }
  return result;
}

}  // namespace engine
