import os
from collections.abc import Iterator, Mapping, Sequence
from typing import Any, Optional, Union

import numpy as np
import numpy.typing as npt

__version__: str
METHODS: tuple[str, ...]
ARRAYS: tuple[str, ...]

Experiment = Union[Mapping[str, Any], str, os.PathLike[str]]
Seed = Union[int, str, None]
FloatArray = npt.NDArray[np.float64]

class ExperimentError(ValueError):
    field: Optional[str]
    def __init__(self, message: str, field: Optional[str] = ...) -> None: ...

class Result(Mapping[str, Any]):
    fields: dict[str, Any]
    # Per row (float64), as talvira-batch's CSV columns.
    k: FloatArray
    u: FloatArray
    y: FloatArray
    ym: FloatArray
    abs_error: FloatArray
    theta: FloatArray
    # Per row with plant changes; else the final list of the JSON.
    plant_theta: Union[FloatArray, list[float]]
    # The JSON fields of the run.
    model_theta: list[Optional[float]]
    iterations: int
    final_squared_error: Optional[float]
    seed: int
    error: Optional[str]
    failed_at: Optional[int]
    output_error: Optional[str]
    relative_parameter_error: Optional[float]
    settled_10pct_at: Optional[int]
    settled_1pct_at: Optional[int]
    mean_relative_parameter_error: Optional[float]
    # With plant changes only.
    final_plant_theta: list[float]
    plant_changes: list[dict[str, Optional[int]]]
    def __init__(self, fields: dict[str, Any], arrays: dict[str, FloatArray]) -> None: ...
    def __getitem__(self, key: str) -> Any: ...
    def __iter__(self) -> Iterator[str]: ...
    def __len__(self) -> int: ...
    def __getattr__(self, name: str) -> Any: ...

def run(experiment: Experiment, seed: Seed = ...) -> Result: ...
def compare(
    experiment: Experiment,
    methods: Union[str, Sequence[str], None] = ...,
    seed: Seed = ...,
    jobs: Optional[int] = ...,
) -> dict[str, Result]: ...
def sweep(
    experiment: Experiment, seeds: Optional[Sequence[int]] = ..., jobs: Optional[int] = ...
) -> dict[str, Any]: ...
def merge(summaries: Sequence[Union[Mapping[str, Any], str, os.PathLike[str]]]) -> dict[str, Any]: ...
