"""Encodes plain Python values into the protobuf wire format by the schema's field names.

A message is a dict whose keys are field names. The writing rules are those of our schema:
- fields go out in ascending tag order;
- a `required` field is always written; when the dict leaves it out, its default (declared, else zero, false or the
  empty text) is written;
- an `optional` field is written when the dict holds it (a value of None counts as absent), except a number, bool or
  enum that equals its default (`[default = ...]`, else zero or false), which the write leaves out;
- a repeated field writes one occurrence per element, never packed;
- an enum takes a member's name (with or without the enum's prefix) or its number, and must be a declared member.
Any key that the message does not declare, a value of the wrong type or out of range, fails the encode with the path
of the value.
"""

import math
import struct

import schema as S


class EncodeError(Exception):
    pass


_INT_RANGES = {
    S.INT32: (-(1 << 31), (1 << 31) - 1),
    S.SINT32: (-(1 << 31), (1 << 31) - 1),
    S.SFIXED32: (-(1 << 31), (1 << 31) - 1),
    S.INT64: (-(1 << 63), (1 << 63) - 1),
    S.SINT64: (-(1 << 63), (1 << 63) - 1),
    S.SFIXED64: (-(1 << 63), (1 << 63) - 1),
    S.UINT32: (0, (1 << 32) - 1),
    S.FIXED32: (0, (1 << 32) - 1),
    S.UINT64: (0, (1 << 64) - 1),
    S.FIXED64: (0, (1 << 64) - 1),
}

_WIRE_TYPE = {
    S.DOUBLE: 1, S.FIXED64: 1, S.SFIXED64: 1,
    S.FLOAT: 5, S.FIXED32: 5, S.SFIXED32: 5,
    S.STRING: 2, S.BYTES: 2, S.MESSAGE: 2,
}


def varint(value):
    if value < 0:
        value += 1 << 64
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def _key(number, wire):
    return varint((number << 3) | wire)


class Encoder:
    def __init__(self, schema):
        self.schema = schema

    def encode(self, type_name, value, path=None):
        message = self.schema.message(type_name)
        return self._message(message, value, path or message.full_name.rsplit(".", 1)[-1])

    def _message(self, message, value, path):
        if not isinstance(value, dict):
            raise EncodeError(f"{path}: expected a dict for {message.full_name[1:]}, got {type(value).__name__}")
        unknown = [key for key in value if key not in message.by_name]
        if unknown:
            raise EncodeError(f"{path}: {message.full_name[1:]} has no field {', '.join(sorted(unknown))}")
        out = bytearray()
        for field in message.fields:
            item = value.get(field.name)
            where = f"{path}.{field.name}"
            if field.label == S.REPEATED:
                if item is None:
                    continue
                if not isinstance(item, (list, tuple)):
                    raise EncodeError(f"{where}: expected a list, got {type(item).__name__}")
                for index, element in enumerate(item):
                    out += self._field(field, element, f"{where}[{index}]")
                continue
            if item is None:
                if field.label != S.REQUIRED:
                    continue
                if field.type == S.MESSAGE:
                    raise EncodeError(f"{where}: a required message must be given")
                item = self._default(field, where)
            elif field.label == S.OPTIONAL and self._is_left_out(field, item, where):
                continue
            out += self._field(field, item, where)
        return bytes(out)

    def _default(self, field, where):
        if field.type == S.ENUM:
            enum = self.schema.enum(field.type_name)
            if field.default is not None:
                return enum.by_name[field.default]
            if 0 not in enum.by_number:
                raise EncodeError(f"{where}: must be given, since 0 is no member of {enum.short_name}")
            return 0
        if field.default is not None:
            return self._parse_default(field)
        if field.type == S.BOOL:
            return False
        if field.type == S.STRING:
            return ""
        if field.type == S.BYTES:
            return b""
        if field.type in (S.DOUBLE, S.FLOAT):
            return 0.0
        return 0

    def _parse_default(self, field):
        text = field.default
        if field.type == S.BOOL:
            return text == "true"
        if field.type in (S.DOUBLE, S.FLOAT):
            return float(text)
        if field.type == S.STRING:
            return text
        if field.type == S.BYTES:
            return text.encode("latin-1")
        return int(text, 0)

    def _is_left_out(self, field, item, where):
        if field.type in (S.MESSAGE, S.STRING, S.BYTES):
            return field.default is not None and item == self._parse_default(field)
        if field.type == S.ENUM:
            number = self._enum_number(field, item, where)
            return number == self._default(field, where) if field.default is not None else number == 0
        default = self._default(field, where)
        # A value of the wrong type is never left out, so that the write reports it.
        if (field.type == S.BOOL) != isinstance(item, bool):
            return False
        return item == default

    def _enum_number(self, field, item, where):
        enum = self.schema.enum(field.type_name)
        if isinstance(item, bool):
            raise EncodeError(f"{where}: expected a member of {enum.short_name}, got a bool")
        if isinstance(item, str):
            if item not in enum.by_name:
                raise EncodeError(f"{where}: {item!r} is no member of {enum.short_name}")
            return enum.by_name[item]
        if isinstance(item, int):
            if item not in enum.by_number:
                raise EncodeError(f"{where}: {item} is no member of {enum.short_name}")
            return item
        raise EncodeError(f"{where}: expected a member of {enum.short_name}, got {type(item).__name__}")

    def _field(self, field, item, where):
        kind = field.type
        wire = _WIRE_TYPE.get(kind, 0)
        key = _key(field.number, wire)
        if kind == S.MESSAGE:
            body = self._message(self.schema.message(field.type_name), item, where)
            return key + varint(len(body)) + body
        if kind == S.STRING:
            if not isinstance(item, str):
                raise EncodeError(f"{where}: expected a text, got {type(item).__name__}")
            body = item.encode("utf-8")
            return key + varint(len(body)) + body
        if kind == S.BYTES:
            if not isinstance(item, (bytes, bytearray)):
                raise EncodeError(f"{where}: expected bytes, got {type(item).__name__}")
            return key + varint(len(item)) + bytes(item)
        if kind == S.ENUM:
            return key + varint(self._enum_number(field, item, where))
        if kind == S.BOOL:
            if not isinstance(item, bool):
                raise EncodeError(f"{where}: expected a bool, got {type(item).__name__}")
            return key + varint(int(item))
        if kind in (S.DOUBLE, S.FLOAT):
            if isinstance(item, bool) or not isinstance(item, (int, float)):
                raise EncodeError(f"{where}: expected a number, got {type(item).__name__}")
            if not math.isfinite(item):
                raise EncodeError(f"{where}: {item} is not a finite number")
            return key + struct.pack("<d" if kind == S.DOUBLE else "<f", float(item))
        if kind in _INT_RANGES:
            if isinstance(item, bool) or not isinstance(item, int):
                raise EncodeError(f"{where}: expected an integer, got {type(item).__name__}")
            low, high = _INT_RANGES[kind]
            if not low <= item <= high:
                raise EncodeError(f"{where}: {item} is out of range")
            if kind in (S.SINT32, S.SINT64):
                return key + varint((item << 1) ^ (item >> 63))
            if kind in (S.FIXED32, S.SFIXED32):
                return key + struct.pack("<i" if kind == S.SFIXED32 else "<I", item)
            if kind in (S.FIXED64, S.SFIXED64):
                return key + struct.pack("<q" if kind == S.SFIXED64 else "<Q", item)
            return key + varint(item)
        raise EncodeError(f"{where}: field type {kind} is not supported")
