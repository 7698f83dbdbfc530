#pragma once

// The fields by the quantity each holds, named after its symbol in the method's formulas, so
// that a line of the run says what it computes where it stands:
//
//     Write(qty::Q_o_year, annual(qty::Q_o));   // Q_o^год from Q_o
//
// A symbol's subscript follows an underscore, the superscript "год" (annual) is `_year`,
// Greek letters are spelt out (η → eta); a choice field, which has no symbol, is named by what
// it chooses. The fields keep their keys and designer names (main.Edit13, Field::MainEdit13):
// files, callers and the method's records go by them.

#include "engine/fields.h"

namespace heatload::qty {

// The climate and the building (main window).
inline constexpr Field t_o = Field::MainEdit2;   // design outdoor temperature, °С
inline constexpr Field w = Field::MainEdit6;     // wind speed of the heating period, м/с
inline constexpr Field z = Field::MainEdit11;    // heating duration, сут
inline constexpr Field t_m = Field::MainEdit12;  // mean temperature of the heating period
inline constexpr Field V = Field::MainEdit3;     // building volume, м³
inline constexpr Field L = Field::MainEdit5;     // free height, м
inline constexpr Field Y = Field::MainEdit4;     // year of construction
inline constexpr Field purpose = Field::MainComboBox1;
inline constexpr Field t_j = Field::MainEdit1;  // indoor design temperature (the run's)
inline constexpr Field N = Field::MainEdit7;    // number of consumers

// The results: hourly loads, МВт.
inline constexpr Field Q_o = Field::MainEdit8;     // heating
inline constexpr Field Q_v = Field::MainEdit9;     // supply ventilation
inline constexpr Field Q_hw = Field::MainEdit10;   // hot water, heating period
inline constexpr Field Q_hws = Field::MainEdit19;  // hot water, non-heating period
// Annual loads, МВт·ч.
inline constexpr Field Q_o_year = Field::MainEdit13;
inline constexpr Field Q_v_year = Field::MainEdit14;
inline constexpr Field Q_hw_year = Field::MainEdit15;
inline constexpr Field Q_year = Field::MainEdit21;  // their total
// Annual gas, нм³.
inline constexpr Field B_o_year = Field::MainEdit16;
inline constexpr Field B_v_year = Field::MainEdit17;
inline constexpr Field B_hw_year = Field::MainEdit18;
inline constexpr Field B_year = Field::MainEdit20;  // its total
// Hourly gas, нм³/ч.
inline constexpr Field B_o = Field::MainEdit22;
inline constexpr Field B_v = Field::MainEdit23;
inline constexpr Field B_hw = Field::MainEdit24;
inline constexpr Field B = Field::MainEdit25;  // its total

// The settings window: hot water, ventilation and the boiler plant.
inline constexpr Field a = Field::SettingsEdit1;     // hot-water norm, л per consumer and day
inline constexpr Field t_c = Field::SettingsEdit2;   // mains water, heating period, °С
inline constexpr Field T = Field::SettingsEdit3;     // hours of hot-water supply a day
inline constexpr Field t_hs = Field::SettingsEdit5;  // hot water, non-heating period, °С
inline constexpr Field t_h = Field::SettingsEdit6;   // hot water, heating period, °С
inline constexpr Field t_cs = Field::SettingsEdit7;  // mains water, non-heating period, °С
inline constexpr Field z_h = Field::SettingsEdit8;   // hot-water days of the heating period
inline constexpr Field z_s = Field::SettingsEdit9;   // hot-water days of the non-heating period
inline constexpr Field z_v = Field::SettingsEdit4;   // ventilation days (z, mirrored)
inline constexpr Field Q_n = Field::SettingsEdit10;  // lower calorific value of the gas, МДж/нм³
inline constexpr Field eta = Field::SettingsEdit11;  // efficiency of the plant, %
inline constexpr Field hot_water_source = Field::SettingsComboBox2;
inline constexpr Field towel_dryers = Field::SettingsComboBox3;
inline constexpr Field risers = Field::SettingsComboBox4;
inline constexpr Field zone = Field::SettingsComboBox1;

}  // namespace heatload::qty
